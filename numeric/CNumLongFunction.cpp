/*
 * Drives the computation by its state; Reset calls Finish only in state 1, as a completed Run
 * already has.
 */
#include "numeric/CNumLongFunction.h"

void CNumLongFunction::Run()
{
    while (m_state != 2) {
        if (m_state == 0) {
            Init();
            m_state = 1;
        } else if (!Step()) {
            m_state = 2;
            Finish();
        }
    }
}

void CNumLongFunction::Reset()
{
    if (m_state == 1)
        Finish();
    m_state = 0;
}

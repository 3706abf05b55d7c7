/*
 * Supplies the degas accessory system with chemisorption sample references and starts it on
 * construction.
 */
#include "operation/CQuellonChemi.h"

#include "instrument/CInstConfig7310.h"
#include "operation/CQuellonSample.h"

CQuellonChemi::CQuellonChemi(std::shared_ptr<CInstConfig7310> config, std::shared_ptr<CInstLog> instLog,
                             CCommDataLink* link, Hub* hub)
    : CQuellonSystem(std::move(config), std::move(instLog), link, hub)
{
    // Called from this body, so virtual calls already reach this class's NewSample.
    Start();
}

CQuellonChemi::~CQuellonChemi() = default;

CQuellonSample* CQuellonChemi::NewSample() { return new CQuellonSampleChemi(); }

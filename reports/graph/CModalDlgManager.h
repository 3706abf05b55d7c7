#pragma once
// Records the modal dialog a window has open, so that the window can end it
// (with result 3) when it goes away first. A dialog run through RunModal
// answers 3 when its owner was destroyed meanwhile, and the caller must then
// not touch the owner any more.

#include <memory>

#include "platform/window/Dialog.h"

class CModalDlgManager {
public:
    static constexpr int OwnerDestroyed = 3;

    CModalDlgManager() : m_alive(std::make_shared<bool>(true)) {}
    virtual ~CModalDlgManager()
    {
        *m_alive = false;
        if (m_modalDialog)
            m_modalDialog->EndDialog(OwnerDestroyed);
    }
    CModalDlgManager(const CModalDlgManager&) = delete;
    CModalDlgManager& operator=(const CModalDlgManager&) = delete;

    plat::Dialog* GetModalDialog() const { return m_modalDialog; }

    int RunModal(plat::Dialog& dialog, plat::Window* parent)
    {
        std::shared_ptr<bool> alive = m_alive;
        m_modalDialog = &dialog;
        const int result = dialog.DoModal(parent);
        if (!*alive)
            return OwnerDestroyed;
        m_modalDialog = nullptr;
        return result;
    }

private:
    plat::Dialog* m_modalDialog = nullptr;
    std::shared_ptr<bool> m_alive;
};

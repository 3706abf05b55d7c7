/*
 * Keeps one metal table as a stored library and edits it in a window of its own. The window
 * pointer and the observer work as a pair: OpenWindow sets both on a new container, and the
 * observer clears the pointer when that container goes. The newest instance is reached through a
 * static pointer, which GetLibrary answers.
 */
#include "chemisorption/documents/MetalSubset.h"

#include <sstream>

#include "chemisorption/editors/MetalTableEditor.h"
#include "forms/CContainer.h"
#include "forms/CMMBaseView.h"
#include "platform/mdi/MdiOrder.h"

namespace metal_subset_cpp {
MetalSubset*& CurrentLibrary()
{
    static MetalSubset* library = nullptr;
    return library;
}
} // namespace metal_subset_cpp

// Forgets the window when its container goes.
class MetalSubset::WindowWatch : public CContainer::CObserver {
public:
    explicit WindowWatch(MetalSubset& owner) : m_owner(owner) {}
    void OnContainerDestroyed(CContainer* container) override
    {
        if (container == m_owner.m_window)
            m_owner.m_window = nullptr;
    }

private:
    MetalSubset& m_owner;
};

MetalSubset::MetalSubset(CCoordSubset* parent) : CCoordSubset(parent), m_watch(std::make_unique<WindowWatch>(*this))
{
    SetDefaults();
    metal_subset_cpp::CurrentLibrary() = this;
}

MetalSubset::~MetalSubset()
{
    // The window edits this table: it goes first.
    if (CContainer* window = m_window) {
        // The observer is taken off and the pointer cleared before Destroy, so that no notice of
        // the container's end comes back to an object that is itself being torn down.
        window->RemoveObserver(m_watch.get());
        m_window = nullptr;
        window->Destroy();
    }
    // A library made later may have taken the pointer over, and its entry must stay.
    if (metal_subset_cpp::CurrentLibrary() == this)
        metal_subset_cpp::CurrentLibrary() = nullptr;
}

MetalSubset* MetalSubset::GetLibrary() { return metal_subset_cpp::CurrentLibrary(); }

void MetalSubset::SetDefaults() { m_table.SetDefaults(); }

uint32_t MetalSubset::GetStreamSize() const { return 1 + m_table.GetStreamSize(); }

bool MetalSubset::ReadBody(std::istream& in)
{
    // The table is read into a copy: a record that does not read whole
    // leaves the built-in metals.
    MetalTable read;
    // A table that reads whole but has no metals is replaced too. The answer is true in both
    // cases, so the caller carries on with the built-in metals.
    if (!read.Read(in) || read.GetCount() == 0) {
        SetDefaults();
        return true;
    }
    m_table.AssignAll(read);
    return true;
}

bool MetalSubset::WriteBody(std::ostream& out) const { return m_table.Write(out); }

uint16_t MetalSubset::Edit(void* container)
{
    if (!MeasureDialogTemplate(EditorTemplateId).ok)
        return 0;
    new MetalTableEditor(EditorTemplateId, static_cast<CContainer*>(container), *this); // the container owns it
    return 1;
}

plat::Window* MetalSubset::OpenWindow()
{
    if (m_window) {
        if (m_window->IsMinimized())
            m_window->Restore();
        else
            m_window->Show(true);
        plat::RaiseMdiChild(*m_window);
        return m_window;
    }
    auto* container = new CContainer(this, false);
    // m_window is set only after the frame exists, so a failed open leaves it null and the next
    // call tries again.
    if (!container->CreateFrame({})) {
        delete container;
        return nullptr;
    }
    container->SetTitle(CStr(TextWindowTitle));
    container->AddObserver(m_watch.get());
    m_window = container;
    return container;
}

#pragma once
// User parameters: up to three named numbers a user attaches to a sample.
// A parameter is in use while its flag is 0 (default 1).
//   parameter, version 2: name (string record; version 1: 16 narrow bytes),
//   value f64, flag i16
//   list, version 1: u16 count, u16 0, default item record, item records

#include <cstdint>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/TDynamicTable.h"

class CMMBaseView;
class CSubEditor;

class CUserParameter : public CDataContainer {
public:
    static constexpr int NameLimit = 16;

    CUserParameter();
    CUserParameter(const CUserParameter& other);
    CUserParameter& operator=(const CUserParameter& other);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override { return uint32_t(m_name.GetStreamSize()) + 11; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 2; }

    static void RegisterMeta();

    CStr m_name;
    double m_value = 0;
    int16_t m_flag = 1;
};

class CUserParameterList : public TDynamicTableDC<CUserParameter, 3, 0> {
public:
    // Control ids of the sample information views.
    static constexpr uint32_t FirstNameId = 2184;
    static constexpr uint32_t FirstValueId = 2187;
    static constexpr uint32_t FirstFlagId = 2190;
    static constexpr uint32_t NoneShownId = 2193;

    CUserParameterList();

    // Every item to the defaults, named "<name> k" from k = 1.
    void SetDefaults() override;

    // Parameter k (1 to 3): the k-th item, or the default item.
    CUserParameter& Parameter(int k) { return ItemAt(uint16_t(k - 1)); }

    // The user-parameter fields of a sample information view: nothing
    // without control 2184, the editing layout with control 2190, else the
    // display layout. Answers the sub-editor made (owned by the view).
    CSubEditor* AddFields(CMMBaseView* view);
    CSubEditor* AddEditFields(CMMBaseView* view);
    CSubEditor* AddDisplayFields(CMMBaseView* view);
    // Display layout: names and values shown for parameters in use; 2193
    // hidden when none is.
    void ShowUserParameters(CMMBaseView* view);
};

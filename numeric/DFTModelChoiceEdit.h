#pragma once
// The form fields through which the user picks a DFT kernel: kernel type
// (optional), pore geometry, and the kernels of the list that fit them and
// the analysis temperature and gas when a filter is set.

#include <cstdint>

#include "forms/CMMBaseView.h"
#include "foundation/CStr.h"
#include "numeric/DFTModelChoice.h"

class CDFTModelList;
class CDFTModelSpec;
class CMMComboBoxField;
struct zEvent;

class CDFTModelSpecEdit : public CSubEditor {
public:
    static constexpr int TextIdNoModels = 3351;
    static constexpr int TextIdNoModelItem = 3352;
    static constexpr int TextIdTypeDft = 3343;
    static constexpr int TextIdTypeOther = 3342;
    static constexpr int TextIdSlit = 3344;
    static constexpr int TextIdCylinder = 3345;
    // SetFilter: this code changes only the gas filter.
    static constexpr int16_t FilterCodeGasOnly = 8;

    CDFTModelSpecEdit(CDFTModelList* list, CDFTModelSpec* choice, CMMBaseView* view, uint32_t typeId,
                      uint32_t geometryId, uint32_t thirdId, uint32_t modelId, CModelSpecChangeNotify* observer,
                      bool showTypeChoice, bool onlyKind2);
    ~CDFTModelSpecEdit() override;

    void FillModelList();
    int FindCurrentModel() const;
    int OnOptionChanged(zEvent* e);
    int OnModelSelected(zEvent* e);
    void SetFilter(int16_t code, double temperature, const CStr& gas);

    CMMComboBoxField* GetTypeField() const { return m_typeField; }
    CMMComboBoxField* GetGeometryField() const { return m_geometryField; }
    CMMComboBoxField* GetModelField() const { return m_modelField; }
    double GetTemperatureFilter() const { return m_temperatureFilter; }
    const CStr& GetGasFilter() const { return m_gasFilter; }

private:
    void AddComboField(CMMComboBoxField* field);

    CDFTModelList* m_list;
    CDFTModelSpec* m_choice;
    CMMBaseView* m_view;
    uint32_t m_ids[4];
    bool m_onlyKind2;
    CModelSpecChangeNotify* m_observer;
    CMMComboBoxField* m_typeField = nullptr;
    CMMComboBoxField* m_geometryField = nullptr;
    CMMComboBoxField* m_modelField = nullptr;
    double m_temperatureFilter = -1.0;
    CStr m_gasFilter;
};

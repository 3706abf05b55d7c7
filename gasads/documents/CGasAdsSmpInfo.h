#pragma once
// The sample information of a gas-adsorption sample or method (subset 301):
// the common sample information, three user parameters, a shared link to
// the sample's log and a link to the sample's tube.
//
// Record, version 19: the common body, a marker byte (2), the user
// parameter list record. Versions 13 to 17 with a marker of 2 or more carry
// a mass tail after the list (u16, three f64: the mass and the two further
// mass values). Versions below 13 have neither marker nor list.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "samples/CSampleInformationBase.h"
#include "samples/CUserParameter.h"

class CContainer;
class CMMBaseView;
class CSampleBase;
class CSampleLog;
class CSampleTube;
class CSubEditor;
class NewSampleIDControl;

class CGasAdsSmpInfo : public CSampleInformationBase {
public:
    static constexpr uint16_t SubsetId = 301;
    static constexpr uint8_t Marker = 2;
    // Byte offsets within the imported records.
    static constexpr size_t MgdDescription1 = 8498;
    static constexpr size_t MgdDescription2 = 72;
    static constexpr size_t MgdMass = 8520;
    static constexpr size_t LegacyDescription1 = 1;
    static constexpr size_t LegacyDescription3 = 42;
    static constexpr size_t LegacyDescription2 = 83;
    static constexpr size_t LegacyMass = 193;

    explicit CGasAdsSmpInfo(CCoordSubset* parent);
    ~CGasAdsSmpInfo() override;

    uint16_t GetSubsetId() const override { return SubsetId; }
    void OnNotify(const HubKey&, intptr_t) override {}

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::shared_ptr<CSampleLog> GetSampleLog() const { return m_pSampleLog; }
    void SetSampleLog(std::shared_ptr<CSampleLog> log) { m_pSampleLog = std::move(log); }
    CSampleTube* GetTube() const { return m_pTube; }
    void SetTube(CSampleTube* tube) { m_pTube = tube; }
    CUserParameterList& GetUserParameters() { return m_userParameters; }
    const CUserParameterList& GetUserParameters() const { return m_userParameters; }
    uint16_t GetSelector() const { return GetCollectedDataType(); }

    // The information page (template 5364) in the document's editor frame;
    // the document gives its settings through the page's file button.
    // False when the template cannot be made.
    bool OpenInfoEditor(CContainer* container, CSampleBase* document);
    // The method's default information page (template 5540) with the
    // method's sample-ID template; the selector stays 0. False when the
    // template cannot be made.
    bool EditDefaults(CContainer* container, CSampleBase* method, NewSampleIDControl* idTemplate);
    // The description part of the simple sample form: answers 1 and 2
    // (1012, 1043) under their prompts (1000, 1031), and the mass fields.
    CSubEditor* BuildInfoSubEditor(CMMBaseView* view);

    // The entries under "sampleInformation" of the document element; nothing
    // when the export has not made that element.
    void WriteXml(pugi::xml_node root) const;

    // Fills from the records of earlier instruments' files (bytes as read;
    // texts narrow and NUL-terminated; fields beyond the record are empty).
    void FillFromMgdRecord(const uint8_t* record, size_t size);
    void FillFromHishRecord(const CStr& description1, const CStr& description2, const CStr& comment, double mass);
    void FillFromSiRecord(const uint8_t* record, size_t size);
    void FillFromSkRecord(const uint8_t* record, size_t size);
    void FillFromSmRecord(const uint8_t* record, size_t size);

    static void RegisterMeta();

private:
    void FillFromLegacy(const uint8_t* record, size_t size, bool absoluteMass);
    void SetImportedMass(double mass);

    std::shared_ptr<CSampleLog> m_pSampleLog;
    CSampleTube* m_pTube = nullptr;
    CUserParameterList m_userParameters;
};

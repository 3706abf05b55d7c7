#pragma once
// CSampleInformationBase: the sample-information subset every sample kind
// derives its own from: the sample's name and up to three further answers,
// the prompt captions and which are in use, a comment, the method the
// sample was made from, whether the data came from an analysis, and the
// sample's mass. Description 1 is the sample's name; descriptions 1 to 3
// may hold "$", which the sample-ID operations replace by the sample ID.
//
// Written as version 19: u16 collected-data type, descriptions 1 to 4, u16
// prompt 2, 3 and 4 off, prompts 1 to 4, comment, the 37-byte mass record,
// u16 option word, short code, method text (texts as string records).
// Versions 0 to 18 are read (fixed-width narrow texts up to 14).

#include <cstdint>

#include "files/CCoordSubset.h"
#include "samples/CSampleMass.h"

class CReportTypeData;
class CMethodCombo;
class CMMBaseView;
class CReportModel;
class CReportDataItemBase;

class CSampleInformationBase : public CCoordSubset {
public:
    enum CollectedDataType : uint16_t { DataFromAnalysis = 0, DataEnteredByHand = 1 };
    static constexpr uint8_t RecordVersion = 19;

    explicit CSampleInformationBase(CCoordSubset* parent);
    ~CSampleInformationBase() override;

    CStr GetName() const override { return m_description[0]; }
    void SetName(const CStr& text) override { m_description[0] = text; }

    // Index 1 to 4; any other gives an empty text.
    const CStr& GetDescriptionAt(int index) const;
    // Index 1 to 3 (gives 0); 4 and others set nothing and give index - 3.
    int SetDescriptionAt(int index, const CStr& text);
    const CStr& GetPrompt(int index) const;
    void SetPrompt(int index, const CStr& text);
    // 0 for prompt 1, the off flag for 2 to 4, 1 for any other index.
    uint16_t IsPromptOff(int index) const;
    void SetPromptOff(int index, bool off);
    // Every "$" of description 1 to 3 becomes the ID; gives 0. Index 4 and
    // others change nothing and give index - 3.
    int ReplaceIdPlaceholder(int index, const CStr& id);

    CSampleMass& GetSampleMass() { return m_mass; }
    const CSampleMass& GetSampleMass() const { return m_mass; }
    uint16_t GetCollectedDataType() const { return m_collectedDataType; }
    void SetCollectedDataType(uint16_t type) { m_collectedDataType = type; }
    uint16_t& CollectedDataTypeRef() { return m_collectedDataType; }
    uint16_t GetOptionWord() const { return m_optionWord; }
    void SetOptionWord(uint16_t word) { m_optionWord = word; }
    const CStr& GetComment() const { return m_comment; }
    void SetComment(const CStr& text) { m_comment = text; }
    const CStr& GetShortCode() const { return m_shortCode; }
    void SetShortCode(const CStr& text) { m_shortCode = text; }
    const CStr& GetMethodText() const { return m_methodText; }
    // The stored values as the editors' fields bind them (index 1 to 4;
    // the off flags of prompts 2 to 4).
    CStr& DescriptionRef(int index) { return m_description[index - 1]; }
    CStr& PromptRef(int index) { return m_prompt[index - 1]; }
    uint16_t& PromptOffRef(int index) { return m_promptOff[index - 2]; }
    CStr& CommentRef() { return m_comment; }
    CStr& ShortCodeRef() { return m_shortCode; }
    CStr& MethodTextRef() { return m_methodText; }
    void SetMethodText(const CStr& text) { m_methodText = text; }
    // The method picker of an editor: the method files of the method
    // folder listed under the default method, the choice kept in the
    // method text; the type name narrows the list to methods of that kind.
    static constexpr int MethodPickerFieldOption = 39;
    CMethodCombo* AddMethodCombo(CMMBaseView* view, uint32_t controlId, uint16_t fileType, const CStr& typeName);

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool Read(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return RecordVersion; }
    // The report part: context is the CReportTypeData, model the
    // CReportModel, previous the item the table follows; gives the table.
    void* AddReportSection(void* context, void* model, void* previous) override;
    // The sample information as a parameter table (left 75, right 775).
    CReportDataItemBase* AddInfoReport(CReportTypeData* report, CReportModel& model, bool titleShown,
                                       CReportDataItemBase* previous);

private:
    void ReadCountedTextForm(std::istream& in, uint8_t version);
    void ReadNarrowForm(std::istream& in, uint8_t version);

    uint16_t m_optionWord = 0;
    uint16_t m_collectedDataType = 0;
    uint16_t m_promptOff[3] = {0, 0, 1};  // prompts 2, 3, 4
    CStr m_description[4];
    CStr m_prompt[4];
    CStr m_comment;
    CStr m_shortCode;
    CStr m_methodText;
    CSampleMass m_mass;

    friend void RegisterSampleInformationMeta();
};

// Registers the meta descriptions of the sample information (17 members)
// and of the sample mass.
void RegisterSampleInformationMeta();

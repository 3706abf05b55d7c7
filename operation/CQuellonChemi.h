#pragma once
// The degas accessory of a unit of the chemisorption program: the accessory
// system whose ports degas chemisorption samples. The instrument system
// builds one per unit; it identifies and polls the accessory from the
// moment the unit is attached.

#include <memory>

#include "operation/CQuellonSystem.h"

class CCommDataLink;
class CInstConfig7310;
class CInstLog;

class CQuellonChemi : public CQuellonSystem {
public:
    CQuellonChemi(std::shared_ptr<CInstConfig7310> config, std::shared_ptr<CInstLog> instLog, CCommDataLink* link,
                  Hub* hub = nullptr);
    ~CQuellonChemi() override;

    // A chemisorption sample reference without a sample.
    CQuellonSample* NewSample() override;
};

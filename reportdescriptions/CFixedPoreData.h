#pragma once
// A pore-data holder with one described value; nothing makes one yet.

class CFixedPoreData {
public:
    virtual ~CFixedPoreData() = default;

    double value = 0;
};

void RegisterFixedPoreDataMetaType();

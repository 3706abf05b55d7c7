#pragma once
// While one lives, the questions asked (yes/no and yes/no/cancel) have No
// as the answer Enter gives: a question that follows a Cancel.

class CNoByDefault {
public:
    CNoByDefault();
    ~CNoByDefault();
    CNoByDefault(const CNoByDefault&) = delete;
    CNoByDefault& operator=(const CNoByDefault&) = delete;
    static bool Active();
};

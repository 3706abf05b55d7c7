#pragma once
// The part of a unit window's controller that follows the manual-control
// view it shows: the view tells each entry it selects, and the controller
// keeps it so that the view shows that entry again when it is made anew.

class CManualControlObserver {
public:
    virtual ~CManualControlObserver() = default;
    // An entry index the view selected (negative values are not entries).
    virtual void OnManualControlValue(int value) = 0;
};

#pragma once

/// The receiver of a drop-down list's picks, asked anew for every call. One pick of item i is
/// OnSelectionBegin, OnItemSelected (i), OnSelectionEnd (i), in that order: one edit gesture.
/// At global scope, outside the framework's namespaces.
class IDropDownListEventsHandler
{
public:
    virtual void OnSelectionBegin() = 0;
    virtual void OnItemSelected(int index) = 0;
    virtual void OnSelectionEnd(int index) = 0;
    virtual ~IDropDownListEventsHandler() = default;
};

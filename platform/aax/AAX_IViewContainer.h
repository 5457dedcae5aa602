#pragma once

#include <cstdint>

#include "platform/aax/AAX.h"

/// A size or position in the host's view, vertical first.
struct AAX_Point
{
    float vert;
    float horz;
};

/// What a view container's native pointer is.
enum AAX_EViewContainer_Type : int32_t
{
    AAX_eViewContainer_Type_NULL = 0,
    /// An NSView.
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3,
};

/// The host's view that a GUI object embeds its editor in. Owned by the host; valid from
/// SetViewContainer with it until SetViewContainer with null. [main-thread]
class AAX_IViewContainer
{
public:
    virtual int32_t GetType() = 0;
    /// The native view (by GetType), or null.
    virtual void* GetPtr() = 0;
    /// Asks the host to resize its view to size.
    virtual AAX_Result SetViewSize(AAX_Point& size) = 0;

protected:
    ~AAX_IViewContainer() = default;
};

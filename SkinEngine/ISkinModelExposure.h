#pragma once

namespace Orvex::SkinEngine {

/// The object identifiers that a skin asked for in its pre-parse pass, and the request masks
/// that creators pass to the add operations of the skin model.
///
/// Mask bits: `kObject` registers the object itself; `kDescriptions` creates its description
/// objects (id.info of a parameter, id.x_info, id.y_info (and id.z_info) of a curve or surface);
/// `kDefault`, `kMin`, `kMax` create a parameter's limit objects id.default, id.min, id.max.
class ISkinModelExposure
{
public:
    enum
    {
        kObject = 1,
        kDescriptions = 2,
        kDefault = 4,
        kMin = 8,
        kMax = 16,
        /// The mask of creators that have no exposure to ask.
        kUnaskedMask = kObject | kDescriptions | kDefault
    };

    /// Records a request; a name with '*' is a pattern ('*' matches any run of characters).
    /// Null counts as the empty name. Requests are never removed.
    virtual void AddRequestedName(char const* name) = 0;
    virtual int GetParamRequestMask(char const* id) const = 0;
    virtual int GetStringRequestMask(char const* id) const = 0;
    virtual int GetCurveRequestMask(char const* id) const = 0;
    virtual int GetSurfaceRequestMask(char const* id) const = 0;
    /// Exactly requested (case-sensitive), or matched by a requested pattern.
    virtual bool IsRequested(char const* name) const = 0;
    virtual ~ISkinModelExposure() = default;
};

} // namespace Orvex::SkinEngine

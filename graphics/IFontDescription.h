#pragma once

namespace Orvex::Graphics {

/// A font in platform-neutral terms: nine properties with a setter and a getter each.
class IFontDescription
{
public:
    /// Family name, UTF-8.
    virtual void SetFaceName(const char* faceName) = 0;
    /// Never null: "" when no name is set.
    virtual const char* GetFaceName() const = 0;
    /// Character width in pixels.
    virtual void SetWidth(int width) = 0;
    virtual int GetWidth() const = 0;
    /// Character height in pixels.
    virtual void SetHeight(int height) = 0;
    virtual int GetHeight() const = 0;
    /// 0 default, 1 anti-aliased, 2 sub-pixel, 3 not anti-aliased.
    virtual void SetQuality(int quality) = 0;
    virtual int GetQuality() const = 0;
    /// 400 normal, 700 bold.
    virtual void SetWeight(int weight) = 0;
    virtual int GetWeight() const = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual bool IsItalic() const = 0;
    virtual void SetUnderline(bool underline) = 0;
    virtual bool IsUnderline() const = 0;
    virtual void SetStrikeOut(bool strikeOut) = 0;
    virtual bool IsStrikeOut() const = 0;
    /// Angle of the text line in degrees, counter-clockwise on the screen; an angle that is not
    /// finite is refused (the angle stays).
    virtual void SetEscapement(float degrees) = 0;
    virtual float GetEscapement() const = 0;
    virtual ~IFontDescription() = default;
};

} // namespace Orvex::Graphics

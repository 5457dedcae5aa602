#pragma once

#include "graphics/ISimple2DRegion.h"
#include "platform/coregraphics/HIShape.h"

namespace Orvex::Graphics {

/// A region over a native mutable shape that it owns.
class CSimple2DRegion : public virtual ISimple2DRegion
{
public:
    /// One rectangle; (0, 0, 0, 0) gives an empty region.
    explicit CSimple2DRegion(Core::C2DRectangle const& rectangle);
    ~CSimple2DRegion() override;
    CSimple2DRegion(CSimple2DRegion const&) = delete;
    CSimple2DRegion& operator=(CSimple2DRegion const&) = delete;

    Core::C2DRectangle GetBounds() const override;
    bool IsEmpty() const override;
    ISimple2DRegion* Clone() const override;
    void IntersectRectangle(Core::C2DRectangle const& rectangle) override;
    void Offset(Core::C2DPoint const& offset) override;
    Core::C2DRectangle GetIntersectionBounds(Core::C2DRectangle const& rectangle) const override;
    /// The union with the rectangle.
    void AddRectangle(Core::C2DRectangle const& rectangle);

private:
    /// Takes over the shape.
    explicit CSimple2DRegion(HIMutableShapeRef shape) : m_shape(shape) {}

    HIMutableShapeRef m_shape;
    bool m_owned = true;
};

} // namespace Orvex::Graphics

#pragma once

#include "gui/opengl/C3DObjectBase.h"

namespace Orvex::GUI::OpenGL {

/// A 3D object that only groups its children; the root of a viewer's tree. [main-thread]
class C3DCompositeObject : public C3DObjectBase
{
public:
    void DrawContent() override {}
};

} // namespace Orvex::GUI::OpenGL

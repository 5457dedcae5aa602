#pragma once

#include "core/CColor.h"
#include "gui/opengl/C3DObjectBase.h"
#include "widgets/controls/CParamViewerConfig.h"

namespace Orvex::DataModel::GUIWidgets {

/// A 3D grid (element GRID_3D): ticks along three axes in the planes through the default point,
/// each as two lines across the other axes' ranges, in light grey. 11 ticks per continuous axis
/// (a total of exactly -1), else one per position. Each walk from the default starts at its
/// first tick inside the axis range and draws at most kMaxTicks ticks; nothing is drawn when
/// a default, minimum or maximum position is not finite.
///
/// [main-thread] The descriptions are borrowed (see CParamViewerConfig).
class C3DGrid : public GUI::OpenGL::C3DObjectBase
{
public:
    static constexpr int kMaxTicks = 1024;

    C3DGrid(Objects::IConstParamInfo const& xInfo, Objects::IConstParamInfo const& yInfo,
            Objects::IConstParamInfo const& zInfo);
    ~C3DGrid() override;

    void DrawContent() override;

    Controls::CParamViewerConfig& GetXConfig() { return m_xConfig; }
    Controls::CParamViewerConfig& GetYConfig() { return m_yConfig; }
    Controls::CParamViewerConfig& GetZConfig() { return m_zConfig; }

private:
    Controls::CParamViewerConfig m_xConfig;
    Controls::CParamViewerConfig m_yConfig;
    Controls::CParamViewerConfig m_zConfig;
    Graphics::CColor m_color;
};

} // namespace Orvex::DataModel::GUIWidgets

#pragma once

#include "core/CColor.h"
#include "core/TCommand.h"
#include "datamodel/CCaptureParam.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CTextDrawer.h"
#include "gui/CLightWidget.h"
#include "widgets/controls/CCurveViewer.h"
#include "widgets/controls/CParamTextViewer.h"
#include "widgets/controls/CParamViewerConfig.h"

namespace Orvex::DataModel::GUIWidgets {

/// Value labels along one axis at the visible positions of a configuration, counted outward
/// from the default's position: one label value, text and text drawer reused for every label.
/// The label at the default is always drawn; each walk then starts at its first position inside
/// -s/2 .. 1 + s/2, so a draw costs the labels inside. Each label moves the surface origin
/// relative to the previous one (the widget's drawing restores the state afterwards).
///
/// [main-thread] The configuration is borrowed and must outlive the drawer.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase
{
public:
    explicit CGUIRulerGraphics(Controls::IParamViewerConfig& config);
    ~CGUIRulerGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* clip) override;
    bool HitTest(Core::C2DPoint const&) override { return true; }
    bool IsTransparent() const override { return true; }

    /// Each redraws the whole area when the value changed.
    void SetVertical(int vertical);
    /// Pixels kept free at both ends of the axis.
    void SetMargin(int margin);
    /// Labels centred on their positions (true) or starting there.
    void SetCentered(bool centered);
    void SetTextColor(Graphics::CColor const& color);
    /// Keeps a clone; always redraws.
    void SetFont(Graphics::IFont const& font);
    /// The height of the label text, when it has one, becomes the ruler's height.
    void FitHeightToText();

    int GetVertical() const { return m_vertical; }
    int GetMargin() const { return m_margin; }
    bool IsCentered() const { return m_centered; }
    /// The label text, for its value format.
    Controls::CParamTextViewer& GetLabelText() { return m_labelText; }
    Graphics::CTextDrawer& GetLabelDrawer() { return m_labelDrawer; }

    void RedrawAll();

private:
    int m_vertical = 0;
    Controls::IParamViewerConfig* m_config;
    Objects::CCaptureParam m_labelValue;
    int m_margin = 0;
    bool m_centered = true;
    Controls::CParamTextViewer m_labelText;
    Graphics::CTextDrawer m_labelDrawer;
    Core::TCommand<CGUIRulerGraphics> m_redrawCommand;
};

/// The ruler element RULER: its own configuration on a parameter description. Passive.
class CGUIRuler : public GUI::CLightWidget
{
public:
    explicit CGUIRuler(Objects::IConstParamInfo const& info,
                       Controls::EParamBinding binding = Controls::EParamBinding::kListening);
    ~CGUIRuler() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    Controls::CParamViewerConfig& GetConfig() { return m_config; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_graphics; }

private:
    Controls::CParamViewerConfig m_config;
    CGUIRulerGraphics m_graphics;
};

/// A ruler along one configuration of its own curve viewer: x for a horizontal ruler, y for a
/// vertical one. Passive.
class CGUICurveRuler : public GUI::CLightWidget
{
public:
    ~CGUICurveRuler() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    Controls::CCurveViewer& GetViewer() { return m_viewer; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_graphics; }

protected:
    CGUICurveRuler(Controls::ICurveViewer::TConstCurve& curve, bool vertical);

private:
    Controls::CCurveViewer m_viewer;
    CGUIRulerGraphics m_graphics;
};

/// CURVE_XSCALE: a horizontal ruler along a curve viewer's x configuration.
class CGUIXCurveRuler : public CGUICurveRuler
{
public:
    explicit CGUIXCurveRuler(Controls::ICurveViewer::TConstCurve& curve) : CGUICurveRuler(curve, false) {}
};

/// CURVE_YSCALE: a vertical ruler along a curve viewer's y configuration.
class CGUIYCurveRuler : public CGUICurveRuler
{
public:
    explicit CGUIYCurveRuler(Controls::ICurveViewer::TConstCurve& curve) : CGUICurveRuler(curve, true) {}
};

} // namespace Orvex::DataModel::GUIWidgets

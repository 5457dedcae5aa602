/*
 * Builds a table that edits the MIDI controller settings of a list of parameters, one row per pair
 * of setting and parameter. BuildContent wraps each setting's properties in bindings, puts a
 * control on each binding, and joins the bindings with links: the All row's values feed the
 * channel, enable and response of the rows, and the last message's channel and controller feed a
 * row that is learning. The base class keeps the bindings, links and controls; this class holds
 * plain pointers to some of them, which TearDown clears. SetOutput has to come before the build,
 * since the channel range is read there.
 */
#include "editor/settings/CMIDICCSettingsPane.h"

#include <algorithm>

#include "editor/settings/SettingsBindings.h"
#include "datamodel/MuxFunctions.h"
#include "datamodel/TConstCaptureValueWrapper.h"
#include "gui/CCursor.h"
#include "gui/layout/CTableLayoutCell.h"
#include "widgets/gui/CGUISysParamCheckBox.h"
#include "widgets/gui/CGUISysParamDropDownList.h"
#include "widgets/gui/CGUISysParamTextEditBox.h"

namespace Orvex::Audio::Plugin {

using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

using CMessageBinding =
    DataModel::TConstCaptureValueWrapper<IConstMIDICCMessage, IConstParamInfo, CParamInfo, int, Core::CEventProvider>;
using CMIDICCRangeBinding = TSettingsBinding<IMIDICCSetting, float, float>;

// The system's up-down resize cursor.
constexpr int UpDownResizeCursor = 7;

// The position in this table is the response value itself: 0 is "Fast 5", 6 is "Linear" and 12 is
// "Slow 5". The order must therefore stay in step with the 0 to 12 range and the default of 6 in
// BuildContent.
const char* const ResponseNames[13] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",  "Linear",
                                       "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};

// Type 0 goes with the on/off values and type 1 with the channel, controller and response numbers.
CParamInfo Description(int type, float minimum, float maximum, float defaultValue)
{
    return CParamInfo(type, minimum, maximum, defaultValue, "", "", "", nullptr, true);
}

// Fills a table column that a row leaves unused, so that the cells after it stay under their
// headings.
Layout::ILayoutCell* EmptyCell() { return new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eLayoutTypeVertical); }

// The description goes in first, so that the value is set with its range already in place.
std::unique_ptr<CCaptureParam> NewValue(CParamInfo const& description, float value)
{
    auto param = std::make_unique<CCaptureParam>();
    param->GetParamInfo().CopyFrom(description);
    param->SetValue(value);
    return param;
}

} // namespace

CMIDICCSettingsPane::CMIDICCSettingsPane(IConstMIDICCMessage const& lastMessage, TParameters const& parameters,
                                         Containers::IVector<IMIDICCSetting>& settings, TFlag* useGlobal)
    : CSettingsPane(useGlobal), m_lastMessage(lastMessage), m_parameters(parameters), m_settings(settings)
{
}

CMIDICCSettingsPane::~CMIDICCSettingsPane() { TearDown(); }

void CMIDICCSettingsPane::TearDown()
{
    // The base releases what Keep and AddControl stored, so the pointers below would dangle if
    // they were not cleared. After this GetRowCount returns 0 until the next build.
    CSettingsPane::TearDown();
    m_allChannel = m_allEnable = m_allResponse = nullptr;
    m_allControls.clear();
    m_rows.clear();
}

void CMIDICCSettingsPane::BuildContent()
{
    using namespace Core::Align;
    // An output pane offers 1 to 16 with default 1, an input pane 0 to 16 with default 0.
    const float lowestChannel = m_output ? 1.0f : 0.0f;
    const CParamInfo channelInfo = Description(1, lowestChannel, 16.0f, lowestChannel);
    const CParamInfo booleanInfo = Description(0, 0.0f, 1.0f, 0.0f);
    const CParamInfo responseInfo = Description(1, 0.0f, 12.0f, 6.0f);

    // The last message, as the learn links' sources.
    auto* message = const_cast<IConstMIDICCMessage*>(&m_lastMessage);
    auto* messageChannel = Keep(std::make_unique<CMessageBinding>(message, &IConstMIDICCMessage::GetChannel,
                                                                  &message->GetChangedEvent(), nullptr, nullptr));
    messageChannel->GetMutableInfo().CopyFrom(channelInfo);
    auto* messageController = Keep(std::make_unique<CMessageBinding>(message, &IConstMIDICCMessage::GetController,
                                                                     &message->GetChangedEvent(), nullptr, nullptr));
    messageController->GetMutableInfo().CopyFrom(Description(1, 0.0f, 127.0f, 0.0f));

    // Keeps Learn exclusive. Each row's Learn value is added below as both source and target, and
    // the zero function makes a change in one row switch the others off: with row 2 learning,
    // pressing Learn in row 5 clears row 2.
    auto* exclusion = NewLink();
    exclusion->SetEnabled(true);
    exclusion->SetSourceChangesOnly(true);
    exclusion->SetMuxFunction(&DataModel::Objects::MuxFunctions::MuxZero);

    Layout::CGroupLayoutCell column(0, 0, 15, 5, 15, Layout::eLayoutTypeVertical);
    AddUseGlobalRow(column, "Use global setting");

    // The table lives on the stack, so it is added without handing over ownership and has to be
    // taken out of the column at the end.
    Layout::CTableLayoutCell table(0, 0, 0, 0, 10, 5);
    column.AddCell(&table, Layout::CLayoutOptions(), false);
    Graphics::CSharedFont regular = MakeRegularFont();
    Graphics::CSharedFont bold(regular);
    bold.SetWeight(700);
    Graphics::CSharedFont boldItalic(bold);
    boldItalic.SetItalic(true);

    // Header: eleven cells.
    const Layout::CLayoutOptions top = Aligned(eHAlignCenter, eVAlignTop);
    auto twoLines = [&](const char* first, const char* second) {
        auto* group = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eLayoutTypeVertical);
        group->AddCell(CellOf(AddLabel(first, &bold)), Layout::CLayoutOptions(), true);
        group->AddCell(CellOf(AddLabel(second, &regular)), Layout::CLayoutOptions(), true);
        return group;
    };
    // The column order set here is name, gap, channel, CC, enable, three cells without a heading,
    // response, Min, Max. The rows below must add their cells in the same order; Learn takes the
    // first of the three unheaded cells.
    table.AddRow(-1.0f, -1);
    table.AddCell(CellOf(AddLabel("Parameter Name", &bold)), top, true);
    table.AddCell(EmptyCell(), Layout::CLayoutOptions(), true);
    table.AddCell(twoLines("Channel", m_output ? "(1-16)" : "(0-16)"), top, true);
    table.AddCell(twoLines("CC", "(0-127)"), top, true);
    table.AddCell(twoLines("Enable", "MIDI"), top, true);
    for (int i = 0; i < 3; ++i)
        table.AddCell(EmptyCell(), Layout::CLayoutOptions(), true);
    table.AddCell(CellOf(AddLabel("Response", &bold)), top, true);
    table.AddCell(CellOf(AddLabel("Min", &bold)), top, true);
    table.AddCell(CellOf(AddLabel("Max", &bold)), top, true);

    table.AddRow(-1.0f, -1);

    auto numberBox = [&](DataModel::TICaptureObject<float, IConstParamInfo>& value) {
        auto box = std::make_unique<CGUISysParamTextEditBox>(value);
        box->GetTextControl().GetConverter().SetTextTemplate("{value}");
        box->SetSize(Core::C2DSize(30, 20));
        return AddControl(std::move(box));
    };
    auto responseList = [&](DataModel::TICaptureObject<float, IConstParamInfo>& value) {
        auto list = std::make_unique<CGUISysParamDropDownList>(value);
        list->SetSize(Core::C2DSize(72, 22));
        auto* raw = AddControl(std::move(list));
        // Items are added in table order, so that the selected index equals the response value.
        for (const char* name : ResponseNames)
            raw->AddItem(name);
        raw->SetFont(regular);
        raw->Invalidate();
        return raw;
    };

    // The All row.
    table.AddRow(-1.0f, -1);
    table.AddCell(CellOf(AddLabel("All Parameters ", &boldItalic)), Aligned(eHAlignLeft, eVAlignCenter), true);
    table.AddCell(EmptyCell(), Layout::CLayoutOptions(), true);
    // The All row edits values of its own, not any setting. They begin at the defaults and do not
    // show what the rows hold.
    m_allChannel = Keep(NewValue(channelInfo, channelInfo.GetDefault()));
    auto* allChannelBox = numberBox(*m_allChannel);
    table.AddCell(CellOf(allChannelBox), Layout::CLayoutOptions(), true);
    // Each parameter row adds its channel binding to this link as a target, so one entry in the
    // All box reaches them all. It acts on changes of the source only, which keeps the starting
    // default from being pushed into the rows during the build.
    auto* allChannels = NewLink();
    allChannels->AddObject(Keep(NewCaptureParamBinding(*m_allChannel)));
    allChannels->SetEnabled(true);
    allChannels->SetSourceChangesOnly(true);
    table.AddCell(EmptyCell(), Layout::CLayoutOptions(), true);

    m_allEnable = Keep(NewValue(booleanInfo, 0.0f));
    auto* allEnableBox = AddControl(std::make_unique<CGUISysParamCheckBox>(*m_allEnable));
    table.AddCell(CellOf(allEnableBox), Layout::CLayoutOptions(), true);
    auto* allEnables = NewLink();
    allEnables->AddObject(m_allEnable);
    allEnables->SetEnabled(true);
    allEnables->SetSourceChangesOnly(true);
    for (int i = 0; i < 3; ++i)
        table.AddCell(EmptyCell(), Layout::CLayoutOptions(), true);

    // 6 is "Linear". The All row ends with this column and has no Min or Max, since those depend
    // on the single parameter.
    m_allResponse = Keep(NewValue(responseInfo, 6.0f));
    auto* allResponseList = responseList(*m_allResponse);
    table.AddCell(CellOf(allResponseList), Layout::CLayoutOptions(), true);
    auto* allResponses = NewLink();
    allResponses->AddObject(Keep(NewCaptureParamBinding(*m_allResponse)));
    allResponses->SetEnabled(true);
    allResponses->SetSourceChangesOnly(true);
    m_allControls = {allChannelBox, allEnableBox, allResponseList};
    for (GUI::IWidget* control : m_allControls)
        LinkEnableToUseGlobal(*control);

    table.AddRow(-1.0f, 5);

    // Setting i belongs to parameter i; surplus entries of the longer list get no row.
    const int rows = std::min(m_settings.GetCount(), m_parameters.GetCount());
    for (int i = 0; i < rows; ++i)
    {
        IMIDICCSetting& setting = m_settings.GetAtMutable(i);
        IConstParamInfo const& parameter = m_parameters.GetAt(i).GetInfo();
        CRow row{};
        table.AddRow(-1.0f, -1);

        // The two learn links start disabled, so incoming messages leave the row alone until Learn
        // is on. Their targets are set further down, once the row's channel and controller
        // bindings exist.
        auto* channelLearn = NewSingleLink();
        channelLearn->SetSource(messageChannel);
        channelLearn->SetEnabled(false);
        auto* controllerLearn = NewSingleLink();
        controllerLearn->SetSource(messageController);
        controllerLearn->SetEnabled(false);
        // These bindings present the links' enabled state as a value, which lets the Learn value
        // switch both links.
        auto* channelLearnOn = Keep(NewEnableBinding(*channelLearn));
        auto* controllerLearnOn = Keep(NewEnableBinding(*controllerLearn));

        const char* name = parameter.GetName();
        table.AddCell(CellOf(AddLabel(name != nullptr ? name : "", &regular)), Aligned(eHAlignLeft, eVAlignCenter),
                      true);
        table.AddCell(EmptyCell(), Layout::CLayoutOptions(), true);

        auto* channel = Keep(NewChannelBinding(setting, m_output));
        channelLearn->SetTarget(channel);
        allChannels->AddLinkedObject(channel);
        row.channel = numberBox(*channel);
        table.AddCell(CellOf(row.channel), Layout::CLayoutOptions(), true);

        auto* controller = Keep(NewControllerBinding(setting));
        controllerLearn->SetTarget(controller);
        row.controller = numberBox(*controller);
        table.AddCell(CellOf(row.controller), Layout::CLayoutOptions(), true);

        auto* enable = Keep(NewEnableBinding(setting));
        allEnables->AddLinkedObject(enable);
        row.enable = AddControl(std::make_unique<CGUISysParamCheckBox>(*enable));
        table.AddCell(CellOf(row.enable), Layout::CLayoutOptions(), true);

        // Not stored in the setting: after each build no row is learning.
        row.learn = Keep(NewValue(booleanInfo, 0.0f));
        exclusion->AddObject(row.learn);
        exclusion->AddLinkedObject(row.learn);
        // Carries the Learn value to both learn links. With Learn on, a message on channel 3 with
        // controller 74 puts 3 in this row's channel and 74 in its CC; with Learn off, the links
        // are disabled and the row keeps those numbers.
        auto* rowLearn = NewLink();
        rowLearn->AddObject(row.learn);
        rowLearn->AddLinkedObject(channelLearnOn);
        rowLearn->AddLinkedObject(controllerLearnOn);
        rowLearn->SetEnabled(true);
        auto learnButton = std::make_unique<CGUISysParamCheckBox>(*row.learn);
        // The check box looks like a button that stays pressed while the row learns.
        learnButton->SetPushLike(true);
        learnButton->SetSize(Core::C2DSize(60, 25));
        auto* learnRaw = AddControl(std::move(learnButton));
        learnRaw->SetTitle("Learn");
        row.learnButton = learnRaw;
        table.AddCell(CellOf(row.learnButton), Layout::CLayoutOptions(), true);
        table.AddCell(EmptyCell(), Layout::CLayoutOptions(), true);
        table.AddCell(EmptyCell(), Layout::CLayoutOptions(), true);

        auto* response = Keep(NewCurveBinding(setting));
        allResponses->AddLinkedObject(response);
        row.response = responseList(*response);
        table.AddCell(CellOf(row.response), Layout::CLayoutOptions(), true);

        // Makes the Min or the Max control, which differ only in the getter, the setter and the
        // default. The lambda uses this row's setting and parameter, so it is defined inside the
        // loop.
        auto rangeControl = [&](float (IMIDICCSetting::*getter)() const, void (IMIDICCSetting::*setter)(float),
                                float defaultValue) {
            auto binding = std::make_unique<CMIDICCRangeBinding>(&setting, getter, setter, nullptr, nullptr, nullptr,
                                                                 nullptr, nullptr);
            // Copying the parameter's description gives the control the parameter's own range and
            // unit. It also overwrites the default, so SetDefault has to follow.
            binding->GetMutableInfo().CopyFrom(parameter);
            binding->GetMutableInfo().SetDefault(defaultValue);
            auto* value = Keep(std::move(binding));
            auto* text = new CGUIParamTextControl(*value, true);
            const char* unit = parameter.GetUnit();
            auto& converter = text->GetTextViewer().GetConverter();
            // The unit and the space before it appear only if the parameter has a unit; a null or
            // empty one leaves the bare value.
            converter.SetTextTemplate(unit != nullptr && unit[0] != '\0' ? "{text_value} {unit}" : "{text_value}");
            converter.SetValueSuffix(true);
            auto& drawer = text->GetTextControlGraphics().GetTextDrawer();
            drawer.SetFont(regular);
            Graphics::CTextFormat format;
            format.flags = Graphics::CTextFormat::kSingleLine;
            format.horizontalAlignment = 2;
            format.verticalAlignment = 1;
            drawer.SetTextFormat(format);
            drawer.SetAutoSize(false, true);
            text->SetSize(Core::C2DSize(70, text->GetSize().height));
            text->SetPixelRange(100);
            std::unique_ptr<GUI::ICursor> cursor(GUI::CreateSystemCursor(UpDownResizeCursor));
            text->SetCursor(cursor.get());
            // This control is a light widget drawn inside the background host, so it is handed to
            // the host's root instead of going through AddControl.
            GetBackgroundHost().GetRootLightWidget()->AddChild(text, true);
            // Tied to the flag here, which is why the loop after the range controls names only the
            // other five.
            LinkEnableToUseGlobal(*text);
            table.AddCell(CellOf(text), Layout::CLayoutOptions(), true);
            return text;
        };
        // For a parameter from -60 to 12, Min defaults to -60 and Max to 12, so the default range
        // covers the whole parameter.
        row.minimum = rangeControl(&IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, parameter.GetMin());
        row.maximum = rangeControl(&IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, parameter.GetMax());

        for (GUI::IWidget* control : {row.channel, row.controller, row.enable, row.learnButton, row.response})
            LinkEnableToUseGlobal(*control);
        m_rows.push_back(row);
    }

    // The table must still be in the column here, or its cells would not be laid out.
    FinishContent(column);
    // The table is declared after the column and so is destroyed first; left in, it would leave
    // the column with a dangling pointer.
    column.RemoveCell(&table, false);
}

} // namespace Orvex::Audio::Plugin

/*
 * The port settings dialog at work: the constructor loads the stored COM port, baud rate and
 * network server into the controls and connects every edit to ShowPortState, which rewrites the
 * state label under the lists. The network test runs the probe on a QThread kept in FTest. While
 * FTest is set, the test button is disabled and ShowPortState leaves the label alone. When the
 * thread finishes, the result is shown only if the controls still name the same server.
 * Btn_OKClick checks the server through NetworkChoice, then writes ComPortNum, ComBaudRate and, if
 * it changed, the network option.
 */
#include "app/commsettingform.h"

#include "core/apppath.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "settings/portdescription.h"
#include "settings/programoptions.h"
#include "settings/settings.h"
#include "shell/messagehelpers.h"
#include "shell/uiaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>

#include <utility>

namespace {
// Item indexes of CB_NetKind; any index other than RawTcpItem is read back as RFC 2217.
constexpr int RawTcpItem = 0;
constexpr int Rfc2217Item = 1;
}

TCommSettingForm::TCommSettingForm(QWidget *owner, TPortDescriber describePort, TNetworkProbe probeNetwork)
    : TBaseBoxForm(owner), FDescribePort(std::move(describePort)), FProbeNetwork(std::move(probeNetwork))
{
    setObjectName(QStringLiteral("CommSettingForm"));
    FDesign.SetupUi(ClientPanel());
    ApplyLanguage();

    // A number outside the list (a hand-edited settings file) selects nothing.
    const bool listed = ComPortNum >= 1 && ComPortNum <= TCommSettingFormDesign::PortCount;
    // ComPortNum counts from 1 and the list from 0, so COM3 (3) selects index 2; -1 leaves the
    // list with no selection.
    FDesign.Edit_ComPort->setCurrentIndex(listed ? ComPortNum - 1 : -1);
    FDesign.Edit_BaudRate->setValue(ComBaudRate);

    const TNetworkPortOption network = NetworkPortOption();
    FDesign.Chk_NetworkPort->setChecked(network.InUse);
    FDesign.Edit_NetHost->setText(network.Host);
    FDesign.Edit_NetPort->setValue(network.Port);
    // Any kind other than Tcp selects the RFC 2217 item.
    FDesign.CB_NetKind->setCurrentIndex(network.Kind == TBusPortKind::Tcp ? RawTcpItem : Rfc2217Item);

    ShowNetworkControls();
    ShowPortState();
    // Each edit refreshes the label; while a test runs, ShowPortState returns at once, so the
    // "testing" text stays.
    connect(FDesign.Edit_ComPort, &QComboBox::currentIndexChanged, this, UiSlot([this] { ShowPortState(); }));
    // Toggling also switches which group of controls is enabled, before the label is refreshed.
    connect(FDesign.Chk_NetworkPort, &QCheckBox::toggled, this, UiSlot([this] {
                ShowNetworkControls();
                ShowPortState();
            }));
    connect(FDesign.CB_NetKind, &QComboBox::currentIndexChanged, this, UiSlot([this] { ShowPortState(); }));
    connect(FDesign.Edit_NetHost, &QLineEdit::textChanged, this, UiSlot([this] { ShowPortState(); }));
    connect(FDesign.Edit_NetPort, &QSpinBox::valueChanged, this, UiSlot([this] { ShowPortState(); }));
    connect(FDesign.Btn_NetTest, &QPushButton::clicked, this, UiSlot([this] { Btn_NetTestClick(); }));
    resize(TCommSettingFormDesign::ClientWidth, TCommSettingFormDesign::ClientHeight);
}

TCommSettingForm::~TCommSettingForm()
{
    // Destroying a running QThread is not allowed, and the unique_ptr would do so next; wait
    // blocks until the probe returns.
    if (FTest)
        FTest->wait();
}

void TCommSettingForm::ApplyLanguage()
{
    TBaseBoxForm::ApplyLanguage();
    FDesign.Label_ComPort->setText(Text(u"Label_ComPort"));
    FDesign.Label_BaudRate->setText(Text(u"Label_BaudRate"));
    // Two lines: the settings folder, then the data folder, both with the platform's separators.
    FDesign.Label_Folders->setText(Text(u"Label_PSettingsFolder") + u' ' + QDir::toNativeSeparators(UserPath()) + u'\n'
                                   + Text(u"Label_PDataFolder") + u' ' + QDir::toNativeSeparators(AppPath()));
    FDesign.Chk_NetworkPort->setText(Text(u"Chk_NetworkPort"));
    FDesign.Label_NetHost->setText(Text(u"Label_NetHost"));
    FDesign.Label_NetPort->setText(Text(u"Label_NetPort"));
    FDesign.Label_NetKind->setText(Text(u"Label_NetKind"));
    // Texts are set by index, so RawTcpItem and Rfc2217Item must match the order of the design's
    // items.
    FDesign.CB_NetKind->setItemText(RawTcpItem, Text(u"Label_NetKindTcp"));
    FDesign.CB_NetKind->setItemText(Rfc2217Item, Text(u"Label_NetKindRfc2217"));
    FDesign.Btn_NetTest->setText(Text(u"Btn_NetTest"));
    setWindowTitle(Text(u"Title_ComSetting"));
}

std::optional<TBusPortChoice> TCommSettingForm::NetworkChoice() const
{
    // The host is trimmed, so " host " and "host" give the same choice.
    const TBusPortChoice choice =
        NetworkPortChoice(FDesign.CB_NetKind->currentIndex() == RawTcpItem ? TBusPortKind::Tcp : TBusPortKind::Rfc2217,
                          FDesign.Edit_NetHost->text().trimmed(), quint16(FDesign.Edit_NetPort->value()));
    // The same rules as a port typed on the command line.
    const std::optional<TBusPortChoice> parsed = ParseBusPort(BusPortText(choice));
    // A round trip: the choice is written as port text and parsed back. A host or port the parser
    // rejects, or one that parses into a different choice, gives none.
    if (!parsed || *parsed != choice)
        return std::nullopt;
    return choice;
}

void TCommSettingForm::Btn_OKClick()
{
    TNetworkPortOption network;
    network.InUse = FDesign.Chk_NetworkPort->isChecked();
    network.Kind = FDesign.CB_NetKind->currentIndex() == RawTcpItem ? TBusPortKind::Tcp : TBusPortKind::Rfc2217;
    network.Host = FDesign.Edit_NetHost->text().trimmed();
    network.Port = quint16(FDesign.Edit_NetPort->value());
    // An unusable server is reported only when the network port is in use; unchecked, the fields
    // are still compared and stored as typed.
    if (network.InUse && !NetworkChoice())
        ShowErrorAndAbort(Text(u"APP_NetInvalid"));
    // Without a selection the port number stays as it was; with a network server chosen
    // it stays too, for other tools that read "Config.xml".
    if (const int index = FDesign.Edit_ComPort->currentIndex(); index >= 0 && !network.InUse)
        ComPortNum = index + 1;
    // The baud rate is written every time, whichever port kind is chosen.
    ComBaudRate = FDesign.Edit_BaudRate->value();
    const TNetworkPortOption stored = NetworkPortOption();
    // Compared field by field, so pressing OK with the server unchanged does not write the options
    // file.
    const bool changed = stored.InUse != network.InUse || stored.Kind != network.Kind || stored.Host != network.Host
                         || stored.Port != network.Port;
    if (changed && !SetNetworkPortOption(network))
        ShowErrorAndAbort(FillPlaceholders(Text(u"APP_NetSaveFailed"), {OptionsFilePath()}));
    accept();
}

void TCommSettingForm::ShowNetworkControls()
{
    const bool network = FDesign.Chk_NetworkPort->isChecked();
    FDesign.Edit_ComPort->setEnabled(!network);
    // Each pointer is cast to QWidget* so that the braced list has a single element type.
    for (QWidget *control : {static_cast<QWidget *>(FDesign.Edit_NetHost), static_cast<QWidget *>(FDesign.Edit_NetPort),
                             static_cast<QWidget *>(FDesign.CB_NetKind), static_cast<QWidget *>(FDesign.Label_NetHost),
                             static_cast<QWidget *>(FDesign.Label_NetPort), static_cast<QWidget *>(FDesign.Label_NetKind)})
        control->setEnabled(network);
    // The test button stays disabled while FTest is set, so only one probe thread runs at a time.
    FDesign.Btn_NetTest->setEnabled(network && !FTest);
}

void TCommSettingForm::ShowPortState()
{
    // During a test the label shows the "testing" text; ShowTestResult refreshes it when the test
    // ends.
    if (FTest)
        return;
    if (FDesign.Chk_NetworkPort->isChecked()) {
        const std::optional<TBusPortChoice> choice = NetworkChoice();
        FDesign.Label_PortState->setText(choice ? DescribeNetworkLine(*choice) : Text(u"APP_NetInvalid"));
        return;
    }
    const int index = FDesign.Edit_ComPort->currentIndex();
    // Without a describer, or with no port selected, the label is cleared.
    FDesign.Label_PortState->setText(FDescribePort && index >= 0 ? FDescribePort(index + 1) : QString());
}

void TCommSettingForm::Btn_NetTestClick()
{
    const std::optional<TBusPortChoice> choice = NetworkChoice();
    // An unusable server, or a test already running, only refreshes the label; under a running
    // test even that returns at once.
    if (!choice || FTest) {
        ShowPortState();
        return;
    }
    FDesign.Label_PortState->setText(FillPlaceholders(Text(u"APP_NetTesting"), {BusPortText(*choice)}));
    // The worker fills status and the finished handler reads it; the shared_ptr keeps it alive for
    // whichever of the two lets go last.
    auto status = std::make_shared<TPortStatus>();
    // The probe is copied into the thread's lambda, so the thread never touches the dialog. With
    // no probe, ProbeNetworkPort does the test itself.
    FTest.reset(QThread::create([probe = FProbeNetwork, choice = *choice, status] {
        *status = probe ? probe(choice) : ProbeNetworkPort(choice, nullptr);
    }));
    // A plain slot: finished carries a private argument that a forwarding slot must not take.
    connect(FTest.get(), &QThread::finished, this, [this, choice = *choice, status] {
        // FTest is cleared first, so that ShowNetworkControls re-enables the button and
        // ShowPortState works again. The QThread is deleted later by the event loop, not inside
        // its own finished signal.
        FTest.release()->deleteLater();
        RunUiAction([&] {
            ShowNetworkControls();
            ShowTestResult(choice, *status);
        });
    });
    // Started only after the connection is made, so finished cannot be missed.
    FTest->start();
    // Now that FTest is set, this disables the test button.
    ShowNetworkControls();
}

void TCommSettingForm::ShowTestResult(const TBusPortChoice &choice, const TPortStatus &status)
{
    // The settings changed meanwhile: the result is about another server.
    if (NetworkChoice() != choice || !FDesign.Chk_NetworkPort->isChecked()) {
        ShowPortState();
        return;
    }
    FDesign.Label_PortState->setText(DescribeNetworkTest(choice, status));
}

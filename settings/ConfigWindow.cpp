/*
 * Shows the preferences given at construction in a fixed-layout window and, on OK, lets them be
 * read back. The constructor builds every control at absolute positions, then Event_Open writes
 * each stored setting into its control. The radio interface pop-up, whose rows follow
 * m_linkChoices in order, decides through EnableDisableControls which link fields and labels are
 * enabled. Choosing a preset overwrites the generic command fields. OK checks the CI-V address,
 * emits accepted() and closes; storeInto copies the controls into a Preferences, and the window
 * deletes itself once closed.
 */
#include "ConfigWindow.h"

#include "geo/LocationText.h"
#include "schedule/NumericText.h"
#include "settings/CivAddress.h"
#include "settings/GenericPresets.h"
#include "settings/SerialSpeeds.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QValidator>

namespace {

// Checks the location as it is typed.
class LocationValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Maps LocationText's three states onto QValidator's, so the field refuses only what can never
    // become a location and lets a half-typed one stand.
    State validate(QString& input, int&) const override
    {
        switch (LocationText::validate(input)) {
        case LocationText::State::Acceptable:
            return Acceptable;
        case LocationText::State::Intermediate:
            return Intermediate;
        case LocationText::State::Invalid:
            break;
        }
        return Invalid;
    }
};

} // namespace

namespace {

// The size that the absolute positions in buildControls are laid out for; the constructor adds the
// menu bar's height to it.
constexpr int designedWidth = 700;
constexpr int designedHeight = 400;

// Shortest text that reads back as the same value, without an exponent (which the numeric reader
// does not take).
QString decimalText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Case-insensitive, so a stored "com3" still finds a present "COM3", and a stored "none" finds the
// None row.
bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Row 0 first, then every matching row in turn, so the last match wins and row 0 stays when
// nothing matches.
template <typename Matches> void selectMatchingRow(QComboBox* popup, Matches matches)
{
    // Each setCurrentIndex can fire the pop-up's currentIndexChanged; with no match, the box ends
    // on row 0.
    popup->setCurrentIndex(0);
    for (int row = 0; row < popup->count(); ++row) {
        if (matches(popup->itemText(row)))
            popup->setCurrentIndex(row);
    }
}

// The serial port and baud pop-ups keep, in each row's data, the value that OK stores; a stored
// value that today's list lacks gets a row of its own, so that OK without a change keeps it.

// "None", then the ports present. "None" stores no port (the empty name; a stored "None" stays).
void fillSerialPopup(QComboBox* popup, const QStringList& present, const QString& stored)
{
    const QString none = QStringLiteral("None");
    const bool storedIsNone = stored.isEmpty() || sameText(stored, none);
    popup->clear();
    // Row 0 gives the stored text back when that text already means none, so "none" stays "none";
    // otherwise row 0 stores the empty name.
    popup->addItem(none, storedIsNone ? stored : QString());
    for (const QString& name : present)
        popup->addItem(name, name);
    selectMatchingRow(popup, [&](const QString& row) { return sameText(row, stored); });
    // Still on row 0 while a port was stored: that port is not present, and a row of its own keeps
    // it chosen instead of falling back to None.
    if (popup->currentIndex() == 0 && !storedIsNone) {
        popup->addItem(stored + QStringLiteral(" (not present)"), stored);
        popup->setCurrentIndex(popup->count() - 1);
    }
}

QString chosenSerialPort(const QComboBox* popup)
{
    // The row's data, not its label, so " (not present)" and the word None are never stored.
    return popup->currentData().toString();
}

// The rates in the list, and a stored rate that is not among them in its place by speed.
void fillBaudPopup(QComboBox* popup, int stored)
{
    popup->clear();
    // One row per rate of SerialSpeeds::table, with the rate as the row's data.
    for (const int rate : SerialSpeeds::table)
        popup->addItem(QString::number(rate), rate);
    selectMatchingRow(
        popup, [&](const QString& row) { return NumericText::leadingNumber(row) == stored; });
    // selectMatchingRow leaves row 0 when nothing matches, so a match is confirmed through the
    // selected row's data.
    if (popup->currentData().toInt() == stored)
        return;
    // The new row goes before the first row whose rate is not below the stored one: with rows
    // 4800, 9600 and 19200, a stored 14400 becomes row 2.
    int row = 0;
    while (row < popup->count() && popup->itemData(row).toInt() < stored)
        ++row;
    // Its data is the bare rate, so chosenBaudRate reads it without parsing the marked label.
    popup->insertItem(row, QString::number(stored) + QStringLiteral(" (not in list)"), stored);
    popup->setCurrentIndex(row);
    // The pop-up is narrow: its list opens wide enough for the whole of the marked row.
    QAbstractItemView* list = popup->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
}

int chosenBaudRate(const QComboBox* popup)
{
    // Zero when nothing is selected, since currentData() is then an invalid QVariant.
    return popup->currentData().toInt();
}

} // namespace

ConfigWindow::ConfigWindow(const Preferences& settings,
                           std::function<QStringList()> serialPortNames,
                           QList<LinkChoice> linkChoices,
                           const std::function<QMenuBar*(QWidget*)>& menuBarFor, QWidget* parent)
    : QMainWindow(parent), m_prefs(settings), m_serialPortNames(std::move(serialPortNames)),
      m_linkChoices(std::move(linkChoices))
{
    // The window is deleted once closed, whether by Cancel, Escape or OK, so anything held in its
    // controls must be read before close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Configuration"));
    // Without menuBarFor, the menuBar() call in the resize below creates an empty bar, so a bar's
    // height is counted either way.
    if (menuBarFor)
        setMenuBar(menuBarFor(this));
    buildControls();
    setMinimumSize(64, 64);
    // The added menu bar height keeps the content area at its designed 700 by 400.
    resize(designedWidth, designedHeight + menuBar()->sizeHint().height());
    // Runs only after buildControls, since it writes into every control built there.
    Event_Open();
}

void ConfigWindow::buildControls()
{
    // The controls sit on a plain central widget, placed by absolute geometry rather than by a
    // layout.
    auto* content = new QWidget(this);
    setCentralWidget(content);

    // Every control becomes a child of the central widget at a fixed position, and its object name
    // lets it be found by name.
    auto place = [content](auto* control, const char* name, int left, int top, int width,
                           int height) {
        control->setParent(content);
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(left, top, width, height);
        return control;
    };
    auto label = [&](const char* name, const char* text, int left, int top, int width, int height) {
        return place(new QLabel(QString::fromUtf8(text)), name, left, top, width, height);
    };
    auto field = [&](const char* name, int left, int top, int width, int height) {
        return place(new QLineEdit, name, left, top, width, height);
    };
    auto popup = [&](const char* name, const QStringList& rows, int left, int top, int width,
                     int height) {
        auto* box = place(new QComboBox, name, left, top, width, height);
        box->addItems(rows);
        return box;
    };

    m_checkBoxScrollEntries =
        place(new QCheckBox(QStringLiteral("Scroll entries when radio tuned")),
              "CheckBoxScrollEntries", 20, 14, 236, 20);
    m_label8 = label("Label8", "Min Freq:", 270, 14, 64, 20);
    m_textFieldMinFreq = field("TextFieldMinFreq", 338, 13, 60, 22);
    m_labelMinUnit = label("LabelMinFreqUnit", "kHz", 402, 14, 30, 20);
    m_label9 = label("Label9", "Max Freq:", 450, 14, 66, 20);
    m_textFieldMaxFreq = field("TextFieldMaxFreq", 520, 13, 60, 22);
    m_labelMaxUnit = label("LabelMaxFreqUnit", "kHz", 584, 14, 30, 20);

    m_label4 = label("Label4", "Radio Interface:", 20, 52, 120, 20);
    // Rows are added only in m_linkChoices' order, so a row's index is its choice's index when
    // EnableDisableControls looks it up.
    m_popupMenuRadioInterfaceType = popup("PopupMenuRadioInterfaceType", {}, 144, 51, 250, 20);
    // Each row shows the type's label and keeps its stored name.
    for (const LinkChoice& choice : std::as_const(m_linkChoices))
        m_popupMenuRadioInterfaceType->addItem(choice.label, choice.name);

    m_label1 = label("Label1", "Serial Port:", 20, 83, 120, 20);
    m_serialPopup = popup("SerialPopup", {}, 144, 83, 250, 20);
    m_labelRigHost = label("LabelRigHost", "Rig Host:", 430, 83, 70, 20);
    m_textFieldRigHost = field("TextFieldRigHost", 504, 82, 150, 22);

    m_label2 = label("Label2", "Baud Rate:", 20, 113, 120, 20);
    // Filled when the window opens: the baud rows and the stored rate when it is not one of them.
    m_baudPopup = popup("BaudPopup", {}, 144, 113, 95, 20);
    m_checkBoxDebugInHex = place(new QCheckBox(QStringLiteral("Debug In Hex")),
                                 "CheckBoxDebugInHex", 260, 115, 134, 20);
    m_labelRigPort = label("LabelRigPort", "Rig Port:", 430, 113, 70, 20);
    m_textFieldRigPort = field("TextFieldRigPort", 504, 112, 70, 22);

    m_label3 = label("Label3", "CI-V Bytes:", 20, 145, 120, 20);
    // Rows "4" and "5", matched and stored through their leading number.
    m_popupBytes =
        popup("PopupBytes", {QStringLiteral("4"), QStringLiteral("5")}, 144, 145, 64, 20);
    m_label5 = label("Label5", "CI-V Address:", 260, 146, 100, 20);
    m_textFieldCivAdr = field("TextFieldCivAdr", 364, 145, 60, 22);

    m_label6 = label("Label6", "UDP Rx Port:", 20, 180, 120, 20);
    m_textFieldUdpRxPort = field("TextFieldUdpRxPort", 144, 179, 80, 22);
    m_label7 = label("Label7", "UDP Tx Port:", 260, 180, 100, 20);
    m_textFieldUdpTxPort = field("TextFieldUdpTxPort", 364, 179, 80, 22);

    // Generic: what is sent on the left, how the reply is read on the right.
    const int left = 20, leftField = 144, right = 300, rightField = 424, row = 28, top = 216;
    m_label10 = label("Label10", "Open Command:", left, top, 120, 20);
    m_textFieldOpenCmd = field("TextFieldOpenCmd", leftField, top - 1, 120, 22);
    m_label11 = label("Label11", "Close Command:", left, top + row, 120, 20);
    m_textFieldCloseCmd = field("TextFieldCloseCmd", leftField, top + row - 1, 120, 22);
    m_label12 = label("Label12", "Set Freq Cmd:", left, top + 2 * row, 120, 20);
    m_textFieldSetFreqCmd = field("TextFieldSetFreqCmd", leftField, top + 2 * row - 1, 120, 22);
    m_label13 = label("Label13", "Format:", left, top + 3 * row, 120, 20);
    m_textFieldFormat = field("TextFieldFormat", leftField, top + 3 * row - 1, 120, 22);
    m_labelSetMult = label("LabelSetMult", "Send Multiplier:", left, top + 4 * row, 120, 20);
    m_textFieldSetMult = field("TextFieldSetMult", leftField, top + 4 * row - 1, 120, 22);
    m_label14 = label("Label14", "Send Suffix:", left, top + 5 * row, 120, 20);
    m_textFieldSuffix = field("TextFieldSuffix", leftField, top + 5 * row - 1, 120, 22);

    m_labelPreset = label("LabelPreset", "Preset:", right, top, 120, 20);
    // The preset names fill the pop-up in order; PopupPreset_Change passes the chosen row's index
    // to GenericPresets::preset.
    m_popupPreset = popup("PopupPreset", GenericPresets::names(), rightField, top - 1, 150, 22);
    m_label15 = label("Label15", "Poll Command:", right, top + row, 120, 20);
    m_textFieldPollCmd = field("TextFieldPollCmd", rightField, top + row - 1, 120, 22);
    m_label16 = label("Label16", "Freq Trigger:", right, top + 2 * row, 120, 20);
    m_textFieldTrigger = field("TextFieldTrigger", rightField, top + 2 * row - 1, 120, 22);
    m_label18 = label("Label18", "Reply Multiplier:", right, top + 3 * row, 120, 20);
    m_textFieldFreqMult = field("TextFieldFreqMult", rightField, top + 3 * row - 1, 120, 22);
    m_label19 = label("Label19", "Reply Suffix:", right, top + 4 * row, 120, 20);
    m_textFieldRecSuffix = field("TextFieldRecSuffix", rightField, top + 4 * row - 1, 120, 22);
    // The mode commands, in a third column beside the reply's.
    const int third = 556, thirdField = 626;
    m_labelAmCmd = label("LabelAmCmd", "AM Cmd:", third, top + row, 68, 20);
    m_textFieldAmCmd = field("TextFieldAmCmd", thirdField, top + row - 1, 64, 22);
    m_labelUsbCmd = label("LabelUsbCmd", "USB Cmd:", third, top + 2 * row, 68, 20);
    m_textFieldUsbCmd = field("TextFieldUsbCmd", thirdField, top + 2 * row - 1, 64, 22);
    m_labelLsbCmd = label("LabelLsbCmd", "LSB Cmd:", third, top + 3 * row, 68, 20);
    m_textFieldLsbCmd = field("TextFieldLsbCmd", thirdField, top + 3 * row - 1, 64, 22);

    // The location and remind labels are not kept, and no enabling or disabling touches them.
    label("LabelLocation", "Location:", 460, 146, 70, 20);
    m_textFieldLocation = field("TextFieldLocation", 534, 145, 140, 22);
    m_textFieldLocation->setPlaceholderText(QStringLiteral("JO62qm or 52.5, 13.4"));
    m_textFieldLocation->setToolTip(
        QStringLiteral("Your place, for the distance and bearing of each transmitter: a "
                       "Maidenhead locator or a latitude and longitude. Empty: none."));
    // The validator is a child of the field and is deleted with it.
    m_textFieldLocation->setValidator(new LocationValidator(m_textFieldLocation));
    label("LabelRemind", "Remind:", 460, 180, 70, 20);
    m_spinRemindMinutes = place(new QSpinBox, "SpinBoxRemindMinutes", 534, 179, 60, 22);
    // setValue clamps a stored value outside 0 to 240 into this range.
    m_spinRemindMinutes->setRange(0, 240);
    label("LabelRemindUnit", "min before", 598, 180, 80, 20);

    m_pushButton1 = place(new QPushButton(QStringLiteral("OK")), "PushButton1", 500, 364, 80, 24);
    // The default button, which keyPressEvent clicks on Return.
    m_pushButton1->setDefault(true);
    m_pushButtonCancel =
        place(new QPushButton(QStringLiteral("Cancel")), "PushButtonCancel", 596, 364, 80, 24);
    // Cancel only closes: no signal is emitted, and storeInto is not called here.
    connect(m_pushButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    // activated fires only on a user's choice, not on setCurrentIndex, so opening the window never
    // overwrites the stored commands with a preset; choosing the same preset again applies it
    // again.
    connect(m_popupPreset, &QComboBox::activated, this, &ConfigWindow::PopupPreset_Change);

    // Connected after the rows were added, so filling the pop-up calls nothing; Event_Open's
    // selection is the first to trigger it.
    connect(m_popupMenuRadioInterfaceType, &QComboBox::currentIndexChanged, this,
            &ConfigWindow::PopupMenuRadioInterfaceType_Change);
    connect(m_pushButton1, &QPushButton::clicked, this, &ConfigWindow::PushButton1_Action);
}

void ConfigWindow::Event_Open()
{
    // The serial port list is asked for anew on every call, and with no provider the pop-up holds
    // only None.
    const Preferences& prefs = m_prefs;

    fillSerialPopup(m_serialPopup, m_serialPortNames ? m_serialPortNames() : QStringList(),
                    prefs.ourSerialPortName);

    m_checkBoxScrollEntries->setChecked(prefs.prefsScrollEntriesWhenRadioTuned);
    m_checkBoxDebugInHex->setChecked(prefs.debugInHex);

    // The CI-V address as hexadecimal: 94 shows "5E".
    m_textFieldCivAdr->setText(CivAddress::myhex(prefs.civAddress));
    m_textFieldUdpRxPort->setText(QString::number(prefs.prefSdrDxUdpRxPort));
    m_textFieldUdpTxPort->setText(QString::number(prefs.prefSdrDxUdpTxPort));
    m_textFieldCloseCmd->setText(prefs.genericCloseCmd);
    m_textFieldFormat->setText(prefs.genericFormat);
    // The multipliers go through decimalText, so 0.000001 shows as it reads back and not in
    // exponent form.
    m_textFieldFreqMult->setText(decimalText(prefs.genericFreqMult));
    m_textFieldOpenCmd->setText(prefs.genericOpenCmd);
    m_textFieldPollCmd->setText(prefs.genericPollCmd);
    m_textFieldSetFreqCmd->setText(prefs.genericSetFreqCmd);
    m_textFieldSetMult->setText(decimalText(prefs.genericSetMult));
    m_textFieldSuffix->setText(prefs.genericSuffix);
    m_textFieldTrigger->setText(prefs.genericTrigger);
    m_textFieldRecSuffix->setText(prefs.genericRecSuffix);
    m_textFieldAmCmd->setText(prefs.genericAmCmd);
    m_textFieldUsbCmd->setText(prefs.genericUsbCmd);
    m_textFieldLsbCmd->setText(prefs.genericLsbCmd);
    m_textFieldLocation->setText(prefs.listenerLocation);
    m_spinRemindMinutes->setValue(prefs.reminderMinutes);

    fillBaudPopup(m_baudPopup, prefs.baudRate);
    // A stored byte count other than 4 or 5 leaves row "4" selected, and storeInto would then
    // write 4.
    selectMatchingRow(m_popupBytes, [&](const QString& row) {
        return NumericText::leadingNumber(row) == prefs.civBytes;
    });
    // Matched on each row's data, the stored name, not on its label; an unknown name leaves row 0.
    m_popupMenuRadioInterfaceType->setCurrentIndex(0);
    for (int row = 0; row < m_popupMenuRadioInterfaceType->count(); ++row) {
        if (sameText(m_popupMenuRadioInterfaceType->itemData(row).toString(),
                     prefs.radioInterfaceType))
            m_popupMenuRadioInterfaceType->setCurrentIndex(row);
    }

    m_textFieldRigHost->setText(prefs.rigHost);
    m_textFieldRigPort->setText(QString::number(prefs.rigPort));
    m_textFieldMaxFreq->setText(QString::number(prefs.maxFreq));
    m_textFieldMinFreq->setText(QString::number(prefs.minFreq));

    // Called outright because the selection may end where it began (row 0), in which case
    // currentIndexChanged does not fire.
    EnableDisableControls();
}

void ConfigWindow::EnableDisableControls()
{
    // -1 when there are no link choices: then no setting applies, and every link control is
    // disabled.
    const int chosen = m_popupMenuRadioInterfaceType->currentIndex();
    const LinkSettings uses = chosen >= 0 && chosen < m_linkChoices.size()
                                  ? m_linkChoices.at(chosen).settings
                                  : LinkSettings();
    const std::pair<QWidget*, LinkSetting> controls[] = {
        {m_textFieldRigHost, LinkSetting::RigHost},
        {m_textFieldRigPort, LinkSetting::RigPort},
        {m_serialPopup, LinkSetting::SerialPort},
        {m_baudPopup, LinkSetting::BaudRate},
        {m_popupBytes, LinkSetting::CivBytes},
        {m_textFieldCivAdr, LinkSetting::CivAddress},
        {m_textFieldUdpRxPort, LinkSetting::UdpRxPort},
        {m_textFieldUdpTxPort, LinkSetting::UdpTxPort}};
    // Each control is enabled only when the chosen link uses its setting.
    for (const auto& [control, setting] : controls)
        control->setEnabled(uses.testFlag(setting));
    // Each label follows its field, so what does not apply is greyed as a whole.
    const std::pair<QLabel*, QWidget*> pairs[] = {{m_labelRigHost, m_textFieldRigHost},
                                                  {m_labelRigPort, m_textFieldRigPort},
                                                  {m_label1, m_serialPopup},
                                                  {m_label2, m_baudPopup},
                                                  {m_label3, m_popupBytes},
                                                  {m_label5, m_textFieldCivAdr},
                                                  {m_label6, m_textFieldUdpRxPort},
                                                  {m_label7, m_textFieldUdpTxPort}};
    // Runs after the loop above, since it reads the enabled state just set.
    for (const auto& [label, control] : pairs)
        label->setEnabled(control->isEnabled());
    // The generic group, its labels and preset pop-up included, goes on or off as one.
    for (QWidget* control : genericControls())
        control->setEnabled(uses.testFlag(LinkSetting::GenericCommands));
}

QList<QWidget*> ConfigWindow::genericControls() const
{
    // Each label with its field; the list is built anew on each call and is only used to enable or
    // disable.
    return {m_label10,      m_textFieldOpenCmd,    m_label11,     m_textFieldCloseCmd,
            m_label12,      m_textFieldSetFreqCmd, m_label13,     m_textFieldFormat,
            m_labelSetMult, m_textFieldSetMult,    m_label14,     m_textFieldSuffix,
            m_labelPreset,  m_popupPreset,         m_label15,     m_textFieldPollCmd,
            m_label16,      m_textFieldTrigger,    m_label18,     m_textFieldFreqMult,
            m_label19,      m_textFieldRecSuffix,  m_labelAmCmd,  m_textFieldAmCmd,
            m_labelUsbCmd,  m_textFieldUsbCmd,     m_labelLsbCmd, m_textFieldLsbCmd};
}

void ConfigWindow::PopupPreset_Change()
{
    // The row index goes straight to GenericPresets::preset; when that gives nothing, the fields
    // keep their text.
    const std::optional<GenericPreset> preset =
        GenericPresets::preset(m_popupPreset->currentIndex());
    if (!preset)
        return;
    // The open and close commands are not part of a preset and keep what was typed.
    m_textFieldSetFreqCmd->setText(preset->setFreqCmd);
    m_textFieldFormat->setText(preset->format);
    m_textFieldSetMult->setText(preset->setMult);
    m_textFieldSuffix->setText(preset->suffix);
    m_textFieldPollCmd->setText(preset->pollCmd);
    m_textFieldTrigger->setText(preset->trigger);
    m_textFieldFreqMult->setText(preset->freqMult);
    m_textFieldRecSuffix->setText(preset->recSuffix);
    m_textFieldAmCmd->setText(preset->amCmd);
    m_textFieldUsbCmd->setText(preset->usbCmd);
    m_textFieldLsbCmd->setText(preset->lsbCmd);
}

void ConfigWindow::PopupMenuRadioInterfaceType_Change()
{
    // A new choice of interface updates the enabled controls at once, before OK.
    EnableDisableControls();
}

void ConfigWindow::PushButton1_Action()
{
    // FD ends every CI-V frame and FE starts it: a radio at either could never be heard.
    if (!CivAddress::isUsableAddress(CivAddress::FromHex(m_textFieldCivAdr->text()))) {
        Q_EMIT problem(
            QStringLiteral("%1 cannot be a CI-V address; the address stays %2")
                .arg(m_textFieldCivAdr->text().trimmed(), CivAddress::myhex(m_prefs.civAddress)));
        m_textFieldCivAdr->setText(CivAddress::myhex(m_prefs.civAddress));
    }
    // Emitted before close(), while the controls can still be read; the window deletes itself once
    // closed.
    Q_EMIT accepted();
    close();
}

void ConfigWindow::storeInto(Preferences& prefs) const
{
    using NumericText::leadingInt;
    using NumericText::leadingNumber;
    // An unusable address leaves prefs.civAddress as it was, independent of the check in
    // PushButton1_Action.
    const int civAddress = CivAddress::FromHex(m_textFieldCivAdr->text());
    if (CivAddress::isUsableAddress(civAddress))
        prefs.civAddress = civAddress;
    prefs.rigHost = m_textFieldRigHost->text().trimmed();
    // Ports and frequency limits are read from their text by leadingInt, and whatever that gives
    // is stored as is.
    prefs.rigPort = leadingInt(m_textFieldRigPort->text());
    prefs.prefSdrDxUdpRxPort = leadingInt(m_textFieldUdpRxPort->text());
    prefs.prefSdrDxUdpTxPort = leadingInt(m_textFieldUdpTxPort->text());
    prefs.radioInterfaceType = m_popupMenuRadioInterfaceType->currentData().toString();
    // From the selected row's label, "4" or "5".
    prefs.civBytes = leadingInt(m_popupBytes->currentText());
    // Both pop-ups store their row's data, so a marked row gives its bare value.
    prefs.baudRate = chosenBaudRate(m_baudPopup);
    prefs.ourSerialPortName = chosenSerialPort(m_serialPopup);
    prefs.prefsScrollEntriesWhenRadioTuned = m_checkBoxScrollEntries->isChecked();
    prefs.debugInHex = m_checkBoxDebugInHex->isChecked();
    prefs.maxFreq = leadingInt(m_textFieldMaxFreq->text());
    prefs.minFreq = leadingInt(m_textFieldMinFreq->text());
    prefs.genericCloseCmd = m_textFieldCloseCmd->text();
    prefs.genericFormat = m_textFieldFormat->text();
    prefs.genericFreqMult = leadingNumber(m_textFieldFreqMult->text());
    prefs.genericOpenCmd = m_textFieldOpenCmd->text();
    prefs.genericPollCmd = m_textFieldPollCmd->text();
    prefs.genericSetFreqCmd = m_textFieldSetFreqCmd->text();
    prefs.genericSetMult = leadingNumber(m_textFieldSetMult->text());
    prefs.genericSuffix = m_textFieldSuffix->text();
    prefs.genericTrigger = m_textFieldTrigger->text();
    prefs.genericRecSuffix = m_textFieldRecSuffix->text();
    prefs.genericAmCmd = m_textFieldAmCmd->text();
    prefs.genericUsbCmd = m_textFieldUsbCmd->text();
    prefs.genericLsbCmd = m_textFieldLsbCmd->text();
    // A place typed only halfway is not taken.
    if (LocationText::validate(m_textFieldLocation->text()) == LocationText::State::Acceptable)
        prefs.listenerLocation = m_textFieldLocation->text().trimmed();
    // Already within 0 to 240 through the spin box's range.
    prefs.reminderMinutes = m_spinRemindMinutes->value();
}

void ConfigWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels and Return presses the default button, as in a dialog.
    if (event->key() == Qt::Key_Escape) {
        // Same as the Cancel button: the window closes, and is deleted, without storing anything.
        close();
        return;
    }
    // Return or keypad Enter clicks OK, so the same address check runs; while OK is disabled, the
    // key goes on to QMainWindow.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_pushButton1->isEnabled()) {
        m_pushButton1->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

#include "App.h"

#include "app/MainMenuBar.h"
#include "diagnostics/SerialDebugWindow.h"
#include "mainwindow/EIBIWIndow.h"
#include "radio/CivCodec.h"
#include "radio/SerialRadioLink.h"
#include "settings/ConfigWindow.h"
#include "settings/PrefsFile.h"
#include "update/ScheduleUpdateCheck.h"
#include "update/SeasonDownload.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTimeZone>
#include <cstdio>

App::App(PlatformServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_menuBar(new MainMenuBar(this)),
      m_radioLink(new SerialRadioLink(*this, this)),
      m_updateCheck(new ScheduleUpdateCheck(
          m_prefs, m_services.updateBaseUrl, m_services.folders.documents,
          [this](const QString& line) { DebugString(line); }, this)),
      m_seasonDownload(new SeasonDownload(m_prefs, m_services.eibiBaseUrl,
                                          m_services.folders.documents, m_services.nowUtc, this))
{
    connect(m_seasonDownload, &SeasonDownload::finished, this,
            [this](const Season&, bool, const QString& message) { DebugString(message); });
    connect(m_seasonDownload, &SeasonDownload::failed, this, [this](const QString& reason) {
        DebugString(QStringLiteral("Season download failed: ") + reason);
    });
    m_menuBar->setApplicationHandler(QStringLiteral("ConfigurationItem"),
                                     [this] { return _ConfigurationItem_Action(); });
    m_menuBar->setApplicationHandler(QStringLiteral("AboutItem"),
                                     [this] { return _AboutItem_Action(); });
    m_menuBar->setApplicationHandler(QStringLiteral("SerialDebugWindowItem"),
                                     [this] { return _SerialDebugWindowItem_Action(); });
}

App::~App()
{
    delete m_configWindow;
    delete m_serialDebugWindow;
    delete m_mainWindow;
}

QString App::version()
{
    return QStringLiteral(ORBELLE_VERSION);
}

void App::Event_Open()
{
    redColor = QColor(0xFF, 0x00, 0x00);
    blueColor = QColor(0x00, 0x00, 0xFF);
    ReadPrefs();
    ConfigInterface();
    ConfigInterface();
    DebugString(QStringLiteral("Running"));
    EIBIWIndow* window = mainWindow();
    window->show();
    window->raise();
    window->activateWindow();
}

void App::Event_Close()
{
    SendCloseGenericMessage();
    WritePrefs();
}

bool App::_ConfigurationItem_Action()
{
    ConfigWindow* window = configWindow();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool App::_AboutItem_Action()
{
    m_services.showMessage(QStringLiteral("Orbelle ") + version());
    return true;
}

bool App::_SerialDebugWindowItem_Action()
{
    SerialDebugWindow* window = serialDebugWindow();
    window->show();
    window->raise();
    window->activateWindow();
    serialDebugOpen = true;
    return true;
}

void App::ReadPrefs()
{
    // A missing, unreadable or short file gives the defaults for whatever it does not hold.
    QByteArray bytes;
    QFile file(QDir(m_services.folders.preferences).filePath(PrefsFile::fileName()));
    if (!m_services.folders.preferences.isEmpty() && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    m_prefs = PrefsFile::decode(bytes);
    // Always the computer's offset, whatever the file holds; the fraction of an hour is dropped.
    m_prefs.UTCoffset = QDateTime::currentDateTime().offsetFromUtc() / 3600;
    m_menuBar->item(QStringLiteral("NewSkedCheckItem"))->setChecked(m_prefs.autoCheckForNewSked);
}

void App::WritePrefs()
{
    // QSaveFile keeps the old file whole until the new one is complete.
    const QString folder = m_services.folders.preferences;
    QSaveFile file(QDir(folder).filePath(PrefsFile::fileName()));
    const QByteArray bytes = PrefsFile::encode(m_prefs);
    QString error;
    if (folder.isEmpty())
        error = QStringLiteral("there is no preferences folder");
    else if (!QDir().mkpath(folder))
        error = QStringLiteral("cannot create the folder");
    // The explicit flush matters: commit() does not notice a write that fails while it flushes,
    // and would replace the old file with a cut one.
    else if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
             !file.flush() || !file.commit())
        error = file.errorString();
    if (!error.isEmpty())
        qWarning().noquote() << "Could not write the preferences file" << file.fileName() + ":"
                             << error;
}

void App::ConfigInterface()
{
    m_radioLink->ConfigInterface();
}

void App::OpenSerialPort()
{
    m_radioLink->OpenSerialPort();
}

void App::SendSerialPacket(const QByteArray& packet)
{
    m_radioLink->SendSerialPacket(packet);
}

void App::FastTimer()
{
    m_radioLink->FastTimer();
}

void App::OneSecondStuff()
{
    m_radioLink->OneSecondStuff();
}

QString App::myhex(int value)
{
    return CivCodec::myhex(value);
}

void App::SetIcomFreq(double kHz)
{
    m_radioLink->SetIcomFreq(kHz);
}

void App::ReqIcomFreq()
{
    m_radioLink->ReqIcomFreq();
}

void App::HandleIncomingIcomSerialData(const QByteArray& data)
{
    m_radioLink->HandleIncomingIcomSerialData(data);
}

void App::UpdateFreq(double kHz)
{
    if (EIBIWIndow* window = openMainWindow())
        window->NewFreqFromSdr(kHz);
}

int App::FromHex(QStringView text)
{
    return CivCodec::FromHex(text);
}

int App::FromHexDigit(QStringView character)
{
    return CivCodec::FromHexDigit(character);
}

void App::SendInitialGenericMessage()
{
    m_radioLink->SendInitialGenericMessage();
}

void App::HandleIncomingGenericSerialData(const QByteArray& data)
{
    m_radioLink->HandleIncomingGenericSerialData(data);
}

void App::SendGenericFrequency(double kHz)
{
    m_radioLink->SendGenericFrequency(kHz);
}

void App::ReqGenericFreq()
{
    m_radioLink->ReqGenericFreq();
}

void App::SendCloseGenericMessage()
{
    m_radioLink->SendCloseGenericMessage();
}

void App::DebugString(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

void App::SerialDebugString(const QString& text)
{
    if (m_serialDebugWindow)
        m_serialDebugWindow->AddText(text);
}

void App::SerialDebugStringColor(const QColor& color, const QString& text)
{
    if (m_serialDebugWindow)
        m_serialDebugWindow->AddColorText(color, text);
}

EIBIWIndow* App::openMainWindow() const
{
    return m_mainWindow;
}

ConfigWindow* App::openConfigWindow() const
{
    return m_configWindow;
}

SerialDebugWindow* App::openSerialDebugWindow() const
{
    return m_serialDebugWindow;
}

EIBIWIndow* App::mainWindow()
{
    if (!m_mainWindow)
        m_mainWindow = new EIBIWIndow(*this);
    return m_mainWindow;
}

ConfigWindow* App::configWindow()
{
    if (!m_configWindow)
        m_configWindow = new ConfigWindow(*this);
    return m_configWindow;
}

SerialDebugWindow* App::serialDebugWindow()
{
    if (!m_serialDebugWindow) {
        m_serialDebugWindow = new SerialDebugWindow(*this);
        connect(m_serialDebugWindow, &SerialDebugWindow::closed, this,
                [this] { serialDebugOpen = false; });
    }
    return m_serialDebugWindow;
}

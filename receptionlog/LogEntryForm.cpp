/*
 * Builds the Log Reception dialog from a prefill and the last entry, and rebuilds a normalised
 * LogEntry from its widgets each time one is asked for. The Save button follows entry().isValid()
 * whenever the frequency or station text changes. accept repeats the same check, so Save closes
 * the dialog only for a valid entry.
 */
#include "LogEntryForm.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LogEntryForm::LogEntryForm(const LogPrefill& prefill, const LogEntry& last, Clock clock,
                           QWidget* parent)
    : QDialog(parent), m_utc(new QDateTimeEdit(this)), m_kHz(new QLineEdit(this)),
      m_station(new QLineEdit(this)), m_country(new QLineEdit(this)),
      m_language(new QLineEdit(this)), m_target(new QLineEdit(this)), m_site(new QLineEdit(this)),
      m_mode(new QLineEdit(this)), m_receiver(new QLineEdit(this)), m_antenna(new QLineEdit(this)),
      m_remarks(new QLineEdit(this))
{
    setWindowTitle(tr("Log Reception"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    m_utc->setTimeSpec(Qt::UTC);
    m_utc->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    // The time is shown to the minute, so the seconds are dropped here too; otherwise entry()
    // would carry seconds the listener can neither see nor edit.
    QDateTime utc = prefill.utc.isValid() ? prefill.utc.toUTC() : clock().toUTC();
    utc.setTime(QTime(utc.time().hour(), utc.time().minute()));
    m_utc->setDateTime(utc);
    form->addRow(tr("&UTC:"), m_utc);

    // A zero frequency means the prefill has none, and it leaves the field empty rather than
    // showing "0".
    m_kHz->setText(prefill.kHz > 0 ? LogFrequency::text(prefill.kHz) : QString());
    form->addRow(tr("&kHz:"), m_kHz);
    m_station->setText(prefill.station);
    form->addRow(tr("&Station:"), m_station);
    m_country->setText(prefill.country);
    form->addRow(tr("&Country:"), m_country);
    m_language->setText(prefill.language);
    form->addRow(tr("&Language:"), m_language);
    m_target->setText(prefill.target);
    form->addRow(tr("&Target:"), m_target);
    m_site->setText(prefill.site);
    form->addRow(tr("Si&te:"), m_site);
    m_mode->setText(prefill.mode);
    form->addRow(tr("&Mode:"), m_mode);

    auto* sinpoRow = new QHBoxLayout;
    static const char* const letters = "SINPO";
    for (int i = 0; i < Sinpo::digitCount; ++i) {
        auto* box = new QComboBox(this);
        // Item 0 is the empty choice and item v holds the value v, so entry() can pass
        // currentIndex straight on as the digit, 0 for the empty choice.
        box->addItem(QString());
        for (int v = 1; v <= 5; ++v)
            box->addItem(QString::number(v), v);
        box->setToolTip(QString(QLatin1Char(letters[i])));
        box->setAccessibleName(QStringLiteral("SINPO %1").arg(QLatin1Char(letters[i])));
        m_sinpo[i] = box;
        sinpoRow->addWidget(box);
    }
    sinpoRow->addStretch();
    form->addRow(tr("SI&NPO:"), sinpoRow);

    // Receiver and antenna come from the last entry, not from the prefill.
    m_receiver->setText(last.receiver);
    form->addRow(tr("&Receiver:"), m_receiver);
    m_antenna->setText(last.antenna);
    form->addRow(tr("&Antenna:"), m_antenna);
    form->addRow(tr("R&emarks:"), m_remarks);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    m_save = buttons->button(QDialogButtonBox::Save);
    m_save->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &LogEntryForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_kHz, &QLineEdit::textChanged, this, &LogEntryForm::updateSave);
    connect(m_station, &QLineEdit::textChanged, this, &LogEntryForm::updateSave);
    // Sets the button's first state; only the kHz and station edits are watched, since the time
    // edit always holds a time.
    updateSave();
    m_remarks->setFocus();
}

LogEntry LogEntryForm::entry() const
{
    LogEntry e;
    e.utc = m_utc->dateTime().toUTC();
    // Text that does not parse gives 0 kHz, which isValid then rejects.
    e.kHz = LogFrequency::parse(m_kHz->text()).value_or(0);
    e.station = m_station->text();
    e.country = m_country->text();
    e.language = m_language->text();
    e.target = m_target->text();
    e.site = m_site->text();
    e.mode = m_mode->text();
    for (int i = 0; i < Sinpo::digitCount; ++i)
        e.sinpo.setDigit(i, m_sinpo[i]->currentIndex());
    e.receiver = m_receiver->text();
    e.antenna = m_antenna->text();
    e.remarks = m_remarks->text();
    e.normalise();
    return e;
}

void LogEntryForm::updateSave()
{
    m_save->setEnabled(entry().isValid());
}

void LogEntryForm::accept()
{
    // Return reaches here through the default button as well, and this check keeps an invalid
    // entry from closing the dialog.
    if (entry().isValid())
        QDialog::accept();
}

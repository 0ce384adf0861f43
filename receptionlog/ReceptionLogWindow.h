#pragma once

#include <QList>
#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QTableView;
class ReceptionLog;
class ReceptionLogModel;

// Window > Reception Log: the log as a sortable table over the database, a search field
// (station, frequency, language, remarks), editing in place, and the count. Delete marks the
// selected entries deleted; Ctrl+Z brings them back, as long as the window stays open (closing
// it deletes them for good). Export writes all entries, or those the search shows, as CSV or
// ADIF; Import reads Orbelle's own CSV. A double-click on an entry asks for its frequency to be
// tuned (tuneRequested); the window knows nothing of the radio.
class ReceptionLogWindow : public QMainWindow
{
    Q_OBJECT
public:
    struct Seams {
        // A file to save to ("" when none was chosen): the window, caption, suggested name,
        // filter.
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)> saveFile;
        // A file to open ("" when none): the window, caption, filter.
        std::function<QString(QWidget*, const QString&, const QString&)> openFile;
        // A message to the listener: the window, title, text.
        std::function<void(QWidget*, const QString&, const QString&)> message;
    };

    // Missing seams use Qt's file dialogs and message boxes.
    explicit ReceptionLogWindow(ReceptionLog& log, Seams seams = {}, QWidget* parent = nullptr);

    ReceptionLogModel* model() const { return m_model; }
    QTableView* table() const { return m_table; }
    QLineEdit* searchField() const { return m_search; }
    // "1,234 entries", "12 of 1,234 entries"
    QString countText() const;
    bool canUndo() const { return !m_undo.isEmpty(); }

public Q_SLOTS:
    void deleteSelected();
    void undoDelete();
    // shownOnly: the entries the search shows, in the table's order; else all of them.
    void exportCsv(bool shownOnly);
    void exportAdif(bool shownOnly);
    void importCsv();

Q_SIGNALS:
    void tuneRequested(double kHz, const QString& mode);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void updateCount();
    void exportTo(bool adif, bool shownOnly);

    ReceptionLog& m_log;
    Seams m_seams;
    ReceptionLogModel* m_model;
    QTableView* m_table;
    QLineEdit* m_search;
    QLabel* m_count;
    QAction* m_undoAction;
    QList<QList<qint64>> m_undo;
};

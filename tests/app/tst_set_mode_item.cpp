/*
 * Drives the Set Mode When Tuning menu item of an App on a test platform: after reading
 * preferences the item is checkable and checked, the preference is true and no preferences file
 * exists yet. Each trigger then flips both the preference and the check mark.
 */
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "settings/PrefsFile.h"
#include "tests/support/TestPlatform.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QtTest>

// View > Set Mode When Tuning: on by default, its check mark shows the setting, and a change is
// written at once.
class SetModeItemTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void togglesTheSettingAndWritesIt()
    {
        TestPlatform platform;
        App app(platform.services());
        app.ReadPrefs();
        QAction* item = app.menus().item(QStringLiteral("SetModeWhenTuningItem"));
        QVERIFY(item && item->isCheckable());
        QVERIFY(app.prefs().setModeWhenTuning);
        QVERIFY(item->isChecked());
        const QString file = QDir(platform.folders.preferences).filePath(PrefsFile::fileName());
        QVERIFY(!QFileInfo::exists(file));

        item->trigger();
        QVERIFY(!app.prefs().setModeWhenTuning);
        QVERIFY(!item->isChecked());
        // The file first appears after the toggle, so reading preferences alone does not write it.
        QVERIFY(QFileInfo::exists(file));

        item->trigger();
        QVERIFY(app.prefs().setModeWhenTuning);
        QVERIFY(item->isChecked());
    }
};

QTEST_MAIN(SetModeItemTest)
#include "tst_set_mode_item.moc"

#include "ScheduleDropTarget.h"

#include "schedule/LocalFile.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// The first local file of the drag; empty when it carries none.
QString localFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        if (!url.host().isEmpty())
            return url.toLocalFile();
        // toLocalFile decodes the path as UTF-8 and puts U+FFFD for the bytes of a name that is
        // not UTF-8, a path to no file; the bytes themselves find it.
        return LocalFile::decodeName(
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    }
    return {};
}

} // namespace

ScheduleDropTarget::ScheduleDropTarget(QWidget* window) : QObject(window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool ScheduleDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!localFile(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
        drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = localFile(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        Q_EMIT fileDropped(path);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

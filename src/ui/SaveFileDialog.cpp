#include "ui/SaveFileDialog.h"
#include "common/ThaiDate.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMimeDatabase>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

namespace welfare {

namespace {

QString thaiFileSize(qint64 bytes)
{
    static const char16_t *const units[] = {u"กิโลไบต์", u"เมกะไบต์", u"กิกะไบต์", u"เทราไบต์"};
    if (bytes < 1024)
        return QStringLiteral("%1 ไบต์").arg(bytes);
    double value = double(bytes) / 1024;
    int unit = 0;
    for (; value >= 1024 && unit < 3; ++unit)
        value /= 1024;
    return QString::number(value, 'f', 2) + QLatin1Char(' ') + QString::fromUtf16(units[unit]);
}

// Types the program saves whose entry in the shared MIME database has no
// Thai name (spreadsheets have one).
QString thaiTypeName(const QString &mimeName)
{
    if (mimeName == u"application/pdf")
        return QStringLiteral("เอกสาร PDF");
    if (mimeName == u"image/png")
        return QStringLiteral("ภาพ PNG");
    return {};
}

// The dialog's file list as the program says it: Buddhist-era dates, Thai
// size units and type names. Sorting still works on the real values.
class ThaiFileTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case 1:
            if (!files->isDir(source))
                return thaiFileSize(files->size(source));
            break;
        case 2:
            if (!files->isDir(source)) {
                const QMimeType type = QMimeDatabase().mimeTypeForFile(files->fileInfo(source),
                                                                       QMimeDatabase::MatchExtension);
                if (const QString thai = thaiTypeName(type.name()); !thai.isEmpty())
                    return thai;
            }
            break;
        case 3:
            if (const QDateTime when = files->lastModified(source); when.isValid())
                return ThaiDateText(when.date()) + QLatin1Char(' ') + when.time().toString(QStringLiteral("HH:mm"));
            break;
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

SaveFileDialog::SaveFileDialog(QWidget *parent, const QString &caption, const QString &offered, const QString &filter)
    : QFileDialog(parent, caption, QString(), filter)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setProxyModel(new ThaiFileTexts(this));
    // The toolkit sizes the columns and the side bar for English texts; the
    // Thai ones would be cut to "120...ไบต์" and "คอม...".
    if (auto *tree = findChild<QTreeView *>(QStringLiteral("treeView"))) {
        const QFontMetrics fm(tree->font());
        const int pad = fm.horizontalAdvance(QStringLiteral("MM"));
        tree->header()->resizeSection(1, fm.horizontalAdvance(QStringLiteral("1023.99 กิโลไบต์")) + pad);
        tree->header()->resizeSection(2, fm.horizontalAdvance(QStringLiteral("ตารางทำการไมโครซอฟท์เอ็กเซล")) + pad);
        tree->header()->resizeSection(3, fm.horizontalAdvance(QStringLiteral("30/12/2569 22:22")) + pad);
        // Long report names get what room is left.
        tree->header()->setStretchLastSection(false);
        tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // Room for those columns side by side, within the screen.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        resize(qMin(960, room.width() * 9 / 10), qMin(560, room.height() * 8 / 10));
    }
    if (auto *split = findChild<QSplitter *>(QStringLiteral("splitter")); split && split->count() == 2) {
        const int side = fontMetrics().horizontalAdvance(QStringLiteral("คอมพิวเตอร์")) * 2;
        const QList<int> sizes = split->sizes();
        if (sizes.value(0) < side)
            split->setSizes({side, qMax(sizes.value(1) - side + sizes.value(0), side)});
    }
    // Folder and name from one path, as the toolkit's static dialog takes them.
    const QFileInfo place(offered);
    if (place.isDir()) {
        setDirectory(place.absoluteFilePath());
    } else {
        setDirectory(place.absolutePath());
        selectFile(place.fileName());
    }
}

QString SaveFileDialog::ask(QWidget *parent, const QString &caption, const QString &offered, const QString &filter)
{
    SaveFileDialog dialog(parent, caption, offered, filter);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace welfare

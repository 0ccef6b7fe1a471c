#pragma once

#include "report/PageModel.h"

#include <QHash>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <deque>
#include <memory>
#include <stdexcept>

namespace welfare::report {

// A layout that cannot be built or loaded (bad expression, unknown band or
// label name, malformed data file).
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class BandKind {
    PageHeader,
    Title,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter,
};

enum class ItemKind { Label, Field, Expression, SysData, Shape };
enum class SysDataKind { DateTime, PageNumber };
enum class ShapeKind { Rectangle, HorizontalLine, VerticalLine };
enum class Fill { None, White, Silver };

// Printer choices made in the print dialog; they belong to the layout and
// are offered again at its next print.
struct PrintSettings {
    QString printerName;      // empty: the system default
    int copies = 1;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int fromPage = 0;         // 0 and 0: all pages
    int toPage = 0;
    QString outputFile;       // set when the user printed to a file
    // What the page set-up shows: the house layouts keep 10 mm all round
    // (the page is drawn whole, so the printer's own margins move nothing).
    QMarginsF marginsMm{10, 10, 10, 10};
};

// The smallest size a shrunk text is printed in: still legible on paper.
constexpr double kSmallestShrunkPoints = 8;

struct ReportItem {
    ItemKind kind = ItemKind::Label;
    QString name;             // labels are addressed by name at run time
    QRectF rect;              // mm, relative to the band's top-left corner
    TextFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool autoSize = true;     // the text box fits its text
    // A text wider than its box is printed in the size that fits the box
    // (down to kSmallestShrunkPoints), instead of running past it.
    bool shrinkToFit = false;
    // A text wider than its box breaks into lines at word boundaries, each
    // `lineHeight` mm under the one before, in its own size: the layout
    // leaves room for the lines a long name or payee needs.
    bool wrap = false;
    double lineHeight = 0;    // wrap: 0 is the box's height
    Fill background = Fill::None;

    QString caption;          // Label
    QString column;           // Field
    QString expression;       // Expression
    QString mask;             // Field, Expression
    SysDataKind sysData = SysDataKind::PageNumber;
    QString prefix;           // SysData
    ShapeKind shape = ShapeKind::Rectangle;
    PenStyle pen = PenStyle::Solid;
    Fill fill = Fill::White;  // Shape
};

struct Band {
    QString name;
    BandKind kind = BandKind::Detail;
    double height = 0;        // mm, fixed
    bool frameTop = false;
    bool frameBottom = false;
    QString linkBand;         // name of the band that must fit with this one
    QString groupExpression;  // GroupHeader
    QString footerBand;       // GroupHeader: name of its GroupFooter band
    std::deque<ReportItem> items;

    // Builder helpers; each returns the new item for further adjustment.
    ReportItem& addLabel(const QString& name, const QString& caption, const QRectF& rect,
                         const TextFont& font = {}, Qt::Alignment alignment = Qt::AlignLeft);
    ReportItem& addField(const QString& column, const QRectF& rect, const TextFont& font = {},
                         Qt::Alignment alignment = Qt::AlignLeft, const QString& mask = {});
    ReportItem& addExpression(const QString& expression, const QRectF& rect,
                              const TextFont& font = {}, Qt::Alignment alignment = Qt::AlignLeft,
                              const QString& mask = {});
    ReportItem& addSysData(SysDataKind what, const QString& prefix, const QRectF& rect,
                           const TextFont& font = {}, Qt::Alignment alignment = Qt::AlignLeft);
    ReportItem& addShape(ShapeKind shape, const QRectF& rect, PenStyle pen = PenStyle::Solid,
                         Fill fill = Fill::White);
};

// One printed document: page set-up, bands and the settings of its last
// print. Built in code or loaded from a data file (LayoutFile.h). Captions
// set at run time stay until set again, like the document's window.
class ReportLayout {
public:
    explicit ReportLayout(QString name = QStringLiteral("QuickRep1"));

    const QString& name() const { return name_; }

    // Page set-up; A4 portrait with 10 mm margins unless changed.
    QSizeF paperMm() const { return paper_; }
    void setPaperMm(const QSizeF& size) { paper_ = size; }
    QMarginsF marginsMm() const { return margins_; }
    void setMarginsMm(const QMarginsF& m) { margins_ = m; }
    QRectF printableMm() const;

    bool printIfEmpty() const { return printIfEmpty_; }
    void setPrintIfEmpty(bool on) { printIfEmpty_ = on; }

    // The data set's name as expressions spell it ("Adoquery1.Column").
    const QString& datasetName() const { return dataset_; }
    void setDatasetName(const QString& name) { dataset_ = name; }

    Band& addBand(BandKind kind, double heightMm, const QString& name = {});
    Band& addGroupHeader(const QString& expression, double heightMm,
                         const QString& footerBand = {}, const QString& name = {});
    const std::deque<Band>& bands() const { return bands_; }
    Band* band(const QString& name);
    const Band* band(const QString& name) const;

    void setCaption(const QString& labelName, const QString& text);
    QString caption(const QString& labelName) const;

    // Shared so that an open preview can keep updating it after the window
    // that owns the layout has gone.
    std::shared_ptr<PrintSettings> printSettings() const { return settings_; }
    // A window that builds its layout afresh for every preview hands in the
    // settings it keeps, so the printer chosen last time is offered again.
    void setPrintSettings(std::shared_ptr<PrintSettings> settings)
    {
        if (settings)
            settings_ = std::move(settings);
    }

    // The name a saved or printed-to-file copy is offered under: the
    // document's number ("112570/0000001" offers "112570-0000001.pdf").
    // Empty: the layout's name.
    const QString& documentName() const { return documentName_; }
    void setDocumentName(const QString& name) { documentName_ = name; }

    // Parses every expression and checks band references; throws LayoutError.
    void validate() const;

private:
    ReportItem* label(const QString& name) const;
    QString uniqueBandName(BandKind kind) const;

    QString name_;
    QSizeF paper_{210, 297};
    QMarginsF margins_{10, 10, 10, 10};
    bool printIfEmpty_ = true;
    QString dataset_ = QStringLiteral("ADOQuery1");
    std::deque<Band> bands_;
    std::shared_ptr<PrintSettings> settings_ = std::make_shared<PrintSettings>();
    QString documentName_;
};

// A document name made safe as a file name: no path separators or
// characters file systems refuse.
QString fileNameFor(const QString& documentName);

QString bandKindName(BandKind kind);

} // namespace welfare::report

#pragma once
// A result grid whose row 0 is a fixed header row, addressed by (column,
// row) as the windows describe their grids: data starts at row 1.
#include <QStringList>
#include <QTableWidget>

namespace welfare {

class Prompt;

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);

    // New shape; cells that stay inside it keep their texts.
    void reshape(int columns, int rows);
    // Widths as the windows were drawn for an 8-point screen font; 0 hides
    // a column. A shown column is never narrower than that width scaled to
    // the screen font, grows to show its widest cell and header whole, and
    // the last shown column takes whatever width remains.
    void setColumnWidths(const QList<int> &widths);
    // Sizes the columns to their texts now (cell changes do it shortly after).
    void fitColumns();
    // The least width of a column: its drawn width scaled to the screen font.
    int scaledBaseWidth(int col) const;

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    void setRowTexts(int row, const QStringList &texts);
    QStringList rowTexts(int row) const;
    void clearRow(int row, int fromCol = 0, int toCol = -1);

    // The current data row (1..), or 0 when the header or nothing is current.
    int currentDataRow() const;
    // A cell of the current data row; empty when no data row is current.
    QString currentCell(int col) const;
    void selectDataRow(int row);
    int dataRowCount() const { return rowCount() - 1; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void scheduleFit();
    void stretchLastColumn();

    QList<int> m_baseWidths;
    QList<int> m_fitWidths;
    bool m_fitPending = false;
};

// How a grid shows a result (the windows differ in these details).
struct GridFill {
    QStringList headers;
    QList<int> widths;
    bool numberColumn = true;       // column 0 is the running number 1, 2, ...
    bool headerBeforeRows = false;  // write the header even for an empty result
    bool messageWhenEmpty = true;   // "ไม่พบข้อมูลที่ต้องการ"
    int clearColumnsWhenEmpty = -1; // how many cells of row 1 an empty result clears (-1: all)
};

// Resets the grid to the header's columns and two rows, then fills rows 1..N
// from `rows` (each without the running number when numberColumn is set).
// Returns the number of rows shown.
int FillGrid(StringGrid &grid, const GridFill &fill, const QList<QStringList> &rows, Prompt &prompt);

// True for a text in the shape amounts are shown in ("1,234.50", "0.00").
bool LooksLikeAmount(const QString &text);

extern const char16_t kNoDataMessage[]; // "ไม่พบข้อมูลที่ต้องการ"

} // namespace welfare

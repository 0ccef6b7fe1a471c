#pragma once
// The printed payment voucher: one A4 page of labels, boxes and rules whose
// figures are captions set before each preview.
#include "report/PageModel.h"
#include "report/ReportLayout.h"

namespace welfare {

struct VoucherPrint;

// The layout ("QuickRep2") with its fixed texts and account codes.
report::ReportLayout BuildVoucherLayout();

// Sets every run-time caption for one voucher; `payee` goes on "จ่ายให้".
void FillVoucher(report::ReportLayout &layout, const VoucherPrint &print, const QString &payee);

// The pages of a filled layout: one page for the voucher's one header row.
report::PageModel RenderVoucher(const report::ReportLayout &layout, const VoucherPrint &print);

// Hands the pages to the installed preview.
void PreviewVoucher(const report::ReportLayout &layout, const VoucherPrint &print);

} // namespace welfare

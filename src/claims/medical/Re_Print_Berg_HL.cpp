/*
 * Configures the generic claim reprint window for the 'FAE' and 'HPE' types. It gives the object
 * name, the heading, the ClaimFormForReprint loader and a callback that moves the shared print
 * settings into PreviewClaimForm.
 */
#include "claims/medical/Re_Print_Berg_HL.h"

#include "report/Preview.h"

namespace welfare {

namespace {
ClaimReprintSetup medicalReprint()
{
    return {QStringLiteral("frmRe_Print_Berg_HL"), QStringLiteral("2.1.1  ขอพิมพ์ใบเบิกค่ารักษาพยาบาลใหม่"),
            {QStringLiteral("FAE"), QStringLiteral("HPE")}, ClaimFormForReprint,
            [](const ClaimFormData &d, std::shared_ptr<report::PrintSettings> s) { PreviewClaimForm(d, std::move(s)); }};
}
} // namespace

TfrmRe_Print_Berg_HL::TfrmRe_Print_Berg_HL(const WindowContext &context, QWidget *parent)
    : ClaimReprintWindow(context, medicalReprint(), parent)
{
}

} // namespace welfare

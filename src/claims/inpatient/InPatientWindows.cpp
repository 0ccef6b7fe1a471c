/*
 * Registers the two in-patient windows of the hospital menu by class name; each factory builds a
 * new window from the context it is given.
 */
#include "claims/inpatient/InPatientWindows.h"

#include "claims/inpatient/Hospital_Entry.h"
#include "claims/inpatient/Sum_Hospital.h"
#include "ui/WindowRegistry.h"

namespace welfare {

void RegisterInPatientWindows(WindowRegistry &registry)
{
    registry.add(QStringLiteral("TfrmHospital_Entry"), [](const WindowContext &c) { return new TfrmHospital_Entry(c); });
    registry.add(QStringLiteral("TfrmSum_Hospital"), [](const WindowContext &c) { return new TfrmSum_Hospital(c); });
}

} // namespace welfare

/*
 * Holds the wizard's shared state and engine object as function-local statics, each built at its
 * first call.
 */
#include "modnawizard.h"

#include "clsqdf.h"
#include "qdfversion.h"

#include <memory>

modNAWizard &NAWizardState()
{
    static modNAWizard state;
    return state;
}

clsQdf &objQdf()
{
    static const std::unique_ptr<clsQdf> qdf = std::make_unique<clsQdf>();
    return *qdf;
}

QString NAWizardProgramName()
{
    return QString::fromLatin1(kQdfProductName);
}

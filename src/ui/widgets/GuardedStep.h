#pragma once
// A step of a dialog whose refusal is shown as an error box while the dialog stays usable: false when
// it was refused (an EAbort is silent).

#include "Exceptions.h"
#include "UserInteraction.h"

template <class TStep> bool GuardedStep(TStep &&aStep)
{
    try {
        aStep();
        return true;
    } catch (const EAbort &) {
    } catch (const ETraxoError &error) {
        UserInteraction().Error(error.message());
    }
    return false;
}

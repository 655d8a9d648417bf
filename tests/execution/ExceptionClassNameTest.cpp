// The class names the scheduler records for a model that ended with an exception.

#include "ExceptionClassName.h"

#include "DACErrors.h"
#include "Exceptions.h"
#include "KEMOInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

TEST(ExceptionClassNameTest, NamesTheMostDerivedClass)
{
    // Each row pairs a raiser with the name expected for what it throws. The name isn't always the
    // C++ class: the three-argument EDatabaseError is expected under its last argument,
    // std::bad_alloc as EOutOfMemory and std::runtime_error as Exception.
    const struct {
        std::function<void()> Raise;
        const char *Name;
    } cases[] = {
        {[] { throw EAbort(); }, "EAbort"},
        {[] { throw EInOutError("m", "t", 2); }, "EInOutError"},
        {[] { TRAXO_FAIL("m"); }, "EAssertionFailed"},
        {[] { throw EConvertError("m"); }, "EConvertError"},
        {[] { RaiseInternalError("{0}"); }, "EInternalError"},
        {[] { throw EDatabaseError("m"); }, "EDatabaseError"},
        {[] { throw EDatabaseError("m", "-803", "EIBNativeException"); }, "EIBNativeException"},
        {[] { throw EKEMOException("m"); }, "EKEMOException"},
        {[] { throw ETraxoError("m"); }, "ETraxoError"},
        {[] { throw std::bad_alloc(); }, "EOutOfMemory"},
        {[] { throw std::runtime_error("m"); }, "Exception"},
    };
    for (const auto &c : cases) {
        try {
            c.Raise();
            // A non-fatal failure, so the remaining rows still run.
            ADD_FAILURE() << c.Name << " not raised";
        } catch (const std::exception &error) {
            // The catch is by reference, which keeps the dynamic type that the name depends on.
            EXPECT_EQ(ExceptionClassName(error).toStdString(), c.Name);
        }
    }
}

/*
 * Runs a call and turns its outcome into a gtest result by comparing the raised exception's type
 * and message with the expected ones.
 */
#pragma once
// Checks that a call raises an exception of a given type with an exact message:
//
//   EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>([&] { list.Text(",", ""); },
//                                                   "TIntegerList.Text : Empty aFormat argument"));

#include "Exceptions.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <typeinfo>

template <class TError = ETraxoError, class TCall>
::testing::AssertionResult ThrowsWithMessage(TCall &&aCall, const QString &aExpected)
{
    try {
        // An exception that is not an ETraxoError passes through to the caller instead of becoming
        // a failed result.
        aCall();
    } catch (const ETraxoError &error) {
        // The cast also accepts descendants of TError. For the default TError the catch clause has
        // already settled the type.
        if constexpr (!std::is_same_v<TError, ETraxoError>) {
            if (!dynamic_cast<const TError *>(&error))
                return ::testing::AssertionFailure()
                       << "raised " << typeid(error).name() << " instead of " << typeid(TError).name() << ": "
                       << error.message().toStdString();
        }
        if (error.message() == aExpected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "message was\n  \"" << error.message().toStdString()
                                             << "\"\nexpected\n  \"" << aExpected.toStdString() << "\"";
    }
    return ::testing::AssertionFailure()
           << "nothing was raised; expected \"" << aExpected.toStdString() << "\"";
}

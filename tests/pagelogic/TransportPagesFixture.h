#pragma once
// A new task with a chosen standard box, as the parameter pages see it, under an English locale:
// the pages of both searches show and take the transport options of this session.

#include "support/TestSupport.h"

#include "model/Models.h"

#include <gtest/gtest.h>

#include <memory>

namespace QuorvikTest {

class TTransportPagesTest : public ::testing::Test
{
protected:
    void SetUp() override { StartAgain(); }

    // Back to a new task with a chosen standard box (a table of cases between its cases).
    void StartAgain()
    {
        FSession.StartNewTask();
        FSession.SetSelectedStandardResult(std::make_unique<Quorvik::TBoxResult>());
    }

    TLocaleGuard FLocale{QLocale::English};
    Quorvik::TQuorvikSession FSession;
};

} // namespace QuorvikTest

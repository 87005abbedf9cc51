// Starting the window program: its command line read as the program reads it, and a start
// with the arguments in this process, run until the start has settled.
#pragma once

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "Startup.h"

using Action = ballwise::StartArguments::Action;

inline ballwise::StartArguments Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"ballwise"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ballwise::ParseStartArguments(static_cast<int>(argv.size()), argv.data());
}

// A start with a file, in this process: the window is shown, the event loop runs, and the
// window is closed again once the start-up load had its turn.
class StartWithFile : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        RecordMessageBoxes();
    }

    // Returns the weights the window showed once the start had settled; then runs `then`
    // in the running program.
    std::vector<int> Start(const std::vector<std::string>& args,
                           const std::function<void(QWidget& frame)>& then = {}) {
        const ballwise::StartArguments arguments = Parse(args);
        EXPECT_EQ(arguments.action, Action::Run);
        std::vector<int> weights;
        const int status = ballwise::ShowMainWindow(arguments, [&](QWidget& frame) {
            // Queued after the start-up load, so it sees what the load left.
            QMetaObject::invokeMethod(
                &frame,
                [&] {
                    visible = frame.isVisible();
                    const auto& table = Form_Set->Weights();
                    weights.assign(table.begin(), table.end());
                    if (then) then(frame);
                    frame.close();
                },
                Qt::QueuedConnection);
        });
        EXPECT_EQ(status, 0);
        return weights;
    }

    QTemporaryDir dir;
    bool visible = false;
};

// QtTestEnvironment<App>: the one Qt application object of a test program (QGuiApplication
// or QApplication), made before the first test and destroyed after the last, on Qt's
// offscreen platform so that no display is involved. A test program registers it once:
//   QUILLARD_QT_TEST_ENVIRONMENT(QGuiApplication, "kit_tests")
#pragma once

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

template <class App> class QtTestEnvironment : public ::testing::Environment {
public:
    explicit QtTestEnvironment(const char* name) { qstrncpy(m_name, name, sizeof m_name); }
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance())
            m_app = std::make_unique<App>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[32] = {};
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<App> m_app;
};

#define QUILLARD_QT_TEST_ENVIRONMENT(App, name)                                                    \
    namespace {                                                                                    \
    [[maybe_unused]] ::testing::Environment* const g_qtEnvironment =                               \
        ::testing::AddGlobalTestEnvironment(new QtTestEnvironment<App>(name));                     \
    }

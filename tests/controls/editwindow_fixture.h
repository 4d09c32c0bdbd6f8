// A shown window, offscreen, with two line edits: the first has the focus,
// the second is there to take it away.
#pragma once
#include "platform/gui/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

class TwoEditWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_host.get());
        m_a = new QLineEdit(m_host.get());
        m_b = new QLineEdit(m_host.get());
        layout->addWidget(m_a);
        layout->addWidget(m_b);
        m_host->show();
        m_host->activateWindow();
        QApplication::setActiveWindow(m_host.get());
        m_a->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        vlm::SetModalHook({});
        m_host.reset();
    }

    std::unique_ptr<QWidget> m_host;
    QLineEdit* m_a = nullptr;
    QLineEdit* m_b = nullptr;
};

#pragma once
// A fresh engine with the remote-settings controller's class registered and its class-wide state
// as at process start, plus helpers that put a controller on a new root object.

#include <gtest/gtest.h>

#include "platform/analytics/analytics_recorder.h"
#include "platform/core/class_registry.h"
#include "services/FirebaseManager.h"
#include "services/register_services.h"
#include "support/test_engine.h"

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        registerServices();
        platform::ClassRegistry::global().resetClassState();
    }
    ~ServicesTest() override { platform::ClassRegistry::global().resetClassState(); }

    /// A root object named `name` carrying a FirebaseManager.
    FirebaseManager& controller(const std::string& name) {
        return t.engine.createObject(name).addComponent<FirebaseManager>();
    }
    /// Installs an analytics recorder on the engine and returns it.
    platform::AnalyticsRecorder& recorder() {
        auto r = std::make_shared<platform::AnalyticsRecorder>(t.log);
        t.engine.setService<platform::AnalyticsRecorder>(r);
        return *r;
    }

    platform::testing::TestEngine t;
};

// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The members of a JSON object that a reader did not ask for are kept, and written back
// after the ones it writes itself.

#include "files/json_members.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

TEST(KnownMembers, WhatNobodyAskedForIsKeptAndWrittenBackAfterTheOwnMembers) {
    const Json object = Json::parse(
        R"({"name": "A1", "empty": null, "texts": {"a": 1}, "gps": {"lat": 1.5}, "tag": "x"})");
    files::KnownMembers members(object);
    ASSERT_NE(members.member("name"), nullptr);
    EXPECT_EQ(members.member("name")->get<std::string>(), "A1");
    EXPECT_EQ(members.member("empty"), nullptr) << "null reads as absent";
    EXPECT_EQ(members.member("missing"), nullptr);
    members.know("texts");
    EXPECT_EQ(members.rest(), R"({"gps":{"lat":1.5},"tag":"x"})");

    Json written = {{"name", "B2"}};
    files::put_rest(written, R"({"name": "kept", "gps": {"lat": 1.5}})");
    EXPECT_EQ(written.dump(), R"({"name":"B2","gps":{"lat":1.5}})") << "the own member wins";
    files::put_rest(written, "[1, 2]");
    files::put_rest(written, "");
    EXPECT_EQ(written.dump(), R"({"name":"B2","gps":{"lat":1.5}})");

    EXPECT_EQ(files::KnownMembers(Json::parse("[1]")).rest(), "");
}

} // namespace

/*
 * Carries a menu file through its text form and back: file bytes become MenuRecords, the records
 * become JSON, the JSON is parsed into new records, and those are built into bytes again. Each
 * step is a helper of its own, so a test can change the data between two steps, and throughText
 * chains them all.
 */
#pragma once

// Helpers for the tests of the text form: records read from file bytes, their JSON, and a build back to bytes.

#include "LibraryFixture.h"
#include "MenuBuild.h"
#include "MenuJson.h"
#include "QtPictureCodec.h"

#include <QBuffer>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

using Json = nlohmann::ordered_json;

// Gives null when the reader refuses the bytes, so check the pointer before using it.
inline std::unique_ptr<MenuRecords> recordsFromBytes(const QByteArray& bytes)
{
    auto records = std::make_unique<MenuRecords>();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!ZK4MenuFile_readRecords(buffer, *records).ok)
        return nullptr;
    return records;
}

inline std::string dumpRecords(const MenuRecords& records, const QString& pictureFolder = {})
{
    std::string json;
    return ZK4MenuJson_dump(records, pictureFolder, ZK4Pictures_qtCodec(), json).ok ? json : std::string();
}

// The records come back even when parsing fails; only result.ok tells whether they can be used.
inline std::unique_ptr<MenuRecords> parseJson(const std::string& json, MenuTextResult& result,
                                              const QString& folder = {})
{
    auto records = std::make_unique<MenuRecords>();
    result = ZK4MenuJson_parse(QByteArray::fromStdString(json), folder, ZK4Pictures_qtCodec(), *records);
    return records;
}

// A failed build gives an empty array, dropping whatever had reached the buffer; result keeps the
// outcome.
inline QByteArray buildBytes(const MenuRecords& records, const MenuBuildOptions& options, MenuBuildResult& result)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    result = ZK4MenuBuild_write(records, options, buffer);
    return result.ok ? buffer.data() : QByteArray();
}

// dump, parse, build: the bytes that come back, empty when a step failed.
inline QByteArray throughText(const QByteArray& file, const MenuBuildOptions& options = {},
                              const QString& pictureFolder = {})
{
    const auto records = recordsFromBytes(file);
    if (!records)
        return {};
    MenuTextResult parsed;
    const auto back = parseJson(dumpRecords(*records, pictureFolder), parsed);
    if (!parsed.ok)
        return {};
    // The build's outcome stays local here, so a test that needs it calls buildBytes itself.
    MenuBuildResult built;
    return buildBytes(*back, options, built);
}

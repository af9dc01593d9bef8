// Compiles the Kaitai Struct description of the menu file and reads menu files with the parser it generates.
// Every field the parser decodes must equal what `zk4tabulo-cli dump` says of the same file, and every record's
// CRC must match one computed over the bytes the description gives that record, so a wrong position or size
// cannot pass unseen.
//
// Usage: node check-cbr.js KSY CLI FILE...
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const yaml = require('js-yaml');
const compiler = require('kaitai-struct-compiler');
const KaitaiStream = require('kaitai-struct/KaitaiStream');

async function compileParser(ksyPath) {
    const files = await compiler.compile('javascript', yaml.load(fs.readFileSync(ksyPath, 'utf8')), null, false);
    const sources = Object.values(files);
    if (sources.length !== 1)
        throw new Error(`expected one generated file, got ${Object.keys(files).join(', ')}`);
    const module = { exports: {} };
    const requireRuntime = (name) => {
        if (name !== 'kaitai-struct/KaitaiStream')
            throw new Error(`the generated parser asks for ${name}`);
        return KaitaiStream;
    };
    new Function('module', 'exports', 'require', sources[0])(module, module.exports, requireRuntime);
    return module.exports.Cbr;
}

function crc16Modbus(bytes) {
    let crc = 0xffff;
    for (const byte of bytes) {
        crc ^= byte;
        for (let bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >>> 1) ^ 0xa001 : crc >>> 1;
    }
    return crc;
}

const hex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');

// "FRENCH_CANADIAN" from the description's enum, "FrenchCanadian" in the dump.
const languageName = (Cbr, index) =>
    Cbr.Language[index].toLowerCase().split('_').map((w) => w[0].toUpperCase() + w.slice(1)).join('');

// A name as dump gives it: its text when the field holds exactly that (well-formed UTF-8 up to a NUL, zeros
// after), otherwise the field's bytes, which the description leaves to the record's raw bytes.
function nameAsDump(field, raw) {
    const nul = raw.indexOf(0);
    let plain = nul >= 0 && raw.subarray(nul).every((b) => b === 0);
    try {
        new TextDecoder('utf-8', { fatal: true }).decode(raw.subarray(0, nul));
    } catch (e) {
        plain = false;
    }
    return plain ? field.text : { hex: hex(raw) };
}

function namesByLanguage(Cbr, fields, fieldBytes) {
    return Object.fromEntries(fields.map((field, i) => [languageName(Cbr, field.language), nameAsDump(field, fieldBytes(i))]));
}

const u16 = (value) => [value & 0xff, value >>> 8];

// The stored pixel bytes, put together again from the channels the description decodes.
const pixelBytes = (icon) =>
    hex(icon.pixels.flatMap((p) => u16(p.red | (p.green << 5) | (p.blue << 10) | (p.unused << 15))));

// The fixed fields of a picture record, which dump gives only where they are not the writer's.
function iconHeader(icon) {
    const fields = [icon.signature, icon.fixed100, icon.width, icon.height, icon.rowBytes, icon.bitsPerPixel,
        icon.reserved14, icon.reserved16];
    const writers = [0x4d42, 100, 70, 70, 140, 16, 0, 0];
    return fields.every((value, i) => value === writers[i]) ? {} : { iconHeader: hex(fields.flatMap(u16)) };
}

// The parsed file in the shape of the dump.
function asDump(Cbr, menu) {
    const header = menu.header;
    const groups = menu.groups;
    const groupsRaw = menu._raw__m_groups || menu._raw_groups;
    return {
        format: 'zk4tabulo-menu',
        formatVersion: 1,
        header: {
            fileRevision: header.fileRevision,
            configOffset: header.configOffset,
            productOffsets: header.productOffsets,
            imageOffsets: header.imageOffsets,
            groupsOffset: header.groupsOffset,
            laneProductOffset: header.laneProductOffset,
        },
        config: {
            imageCount: menu.config.imageCount,
            reserved339: hex(menu.config.reserved339),
            tempUnit: menu.config.tempUnit,
        },
        products: menu.products.map((slot, i) => {
            const p = slot.record;
            const raw = slot._raw__m_record || slot._raw_record;
            if (p === null || p === undefined)
                return { slot: i + 1, absent: true };
            return {
                slot: i + 1,
                productSlot: p.productSlot,
                names: namesByLanguage(Cbr, p.names, (language) => raw.subarray(3 + 58 * language, 3 + 58 * (language + 1))),
                reserved583: hex([p.reserved583]),
                holdTime: p.holdTime,
                cookTime: p.cookTime,
                cookTemp: p.cookTemp,
                cookFlex: p.cookFlex,
                reserved591: hex([p.reserved591]),
                shakeTime1: p.shakeTime1,
                shakeTime2: p.shakeTime2,
                groupMask: p.groupMask,
                imageIndex: p.imageIndex,
                enabled: p.enabled,
                aifEnabled: p.aifEnabled,
                reserved600: hex(p.reserved600),
            };
        }),
        pictures: menu.pictures.map(({ record: icon }, k) => ({ index: k, pixels: pixelBytes(icon), ...iconHeader(icon) })),
        laneProduct: menu.laneProduct ? { laneData: hex(menu.laneProduct.laneData) } : { absent: true },
        groups: {
            // As stored: the file counts the all-recipes group.
            groupCount: groups.groupCount,
            slots: groups.groupOn.map((on, slot) => ({
                slot,
                groupOn: on,
                names: Object.fromEntries(groups.names.map((language, i) => {
                    const at = 11 + 224 * i + 28 * slot;
                    return [languageName(Cbr, language.language), nameAsDump(language.slots[slot], groupsRaw.subarray(at, at + 28))];
                })),
            })),
            reserved2251: hex(groups.reserved2251),
        },
    };
}

// Each record as the description cuts it out of the file, with the CRC it says the record holds. An instance
// is read, and its raw bytes kept, when it is first asked for.
function records(menu) {
    const record = (name, owner, field, crc) => {
        const crcValue = owner[field][crc];
        return [name, owner[`_raw__m_${field}`] || owner[`_raw_${field}`], crcValue];
    };
    return [
        record('header', menu, 'header', 'headerCrc'),
        record('config', menu, 'config', 'configCrc'),
        record('lane product', menu, 'laneProduct', 'recordCrc'),
        record('groups', menu, 'groups', 'recordCrc'),
        ...menu.products.map((slot, i) => record(`product ${i + 1}`, slot, 'record', 'recordCrc')),
        ...menu.pictures.map((slot, k) => record(`picture ${k}`, slot, 'record', 'recordCrc')),
    ];
}

function compare(expected, actual, where, problems) {
    if (typeof expected === 'object' && expected !== null) {
        if (typeof actual !== 'object' || actual === null || Array.isArray(expected) !== Array.isArray(actual)) {
            problems.push(`${where}: the description gives ${JSON.stringify(actual)}, dump ${JSON.stringify(expected)}`);
            return 0;
        }
        let fields = 0;
        for (const key of new Set([...Object.keys(expected), ...Object.keys(actual)]))
            fields += compare(expected[key], actual[key], Array.isArray(expected) ? `${where}[${key}]` : `${where}.${key}`,
                problems);
        return fields;
    }
    if (expected !== actual)
        problems.push(`${where}: the description gives ${JSON.stringify(actual)}, dump ${JSON.stringify(expected)}`);
    return 1;
}

function checkFile(Cbr, cli, fileName) {
    const bytes = fs.readFileSync(fileName);
    const menu = new Cbr(new KaitaiStream(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length)));
    const problems = [];
    const fields = compare(JSON.parse(execFileSync(cli, ['dump', fileName], { encoding: 'utf8' })), asDump(Cbr, menu),
        'dump', problems);
    const all = records(menu);
    for (const [name, raw, crc] of all) {
        const computed = crc16Modbus(raw.subarray(2));
        if (computed !== crc)
            problems.push(`${name}: CRC field ${crc.toString(16)}, bytes give ${computed.toString(16)}`);
    }
    for (const problem of problems)
        console.log(`${fileName}: ${problem}`);
    if (problems.length === 0)
        console.log(`${fileName}: ${fields} fields as dump gives them, ${all.length} record CRCs right`);
    return problems.length === 0;
}

async function main() {
    const [ksy, cli, ...files] = process.argv.slice(2);
    if (!ksy || !cli || files.length === 0) {
        console.error('Usage: node check-cbr.js KSY CLI FILE...');
        return 2;
    }
    if (crc16Modbus(Buffer.from('123456789')) !== 0x4b37)
        throw new Error('CRC-16/MODBUS does not give its check value');
    const Cbr = await compileParser(ksy);
    let ok = true;
    for (const file of files)
        ok = checkFile(Cbr, cli, file) && ok;
    return ok ? 0 : 1;
}

main().then((status) => process.exit(status), (error) => {
    console.error(error);
    process.exit(2);
});

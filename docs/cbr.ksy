meta:
  id: cbr
  title: ZK4 fryer controller menu library
  application: ZK4 Tabulo
  file-extension: cbr
  endian: le
  encoding: UTF-8
doc: |
  A menu library of a ZK4 fryer controller: 40 product slots, up to 7 menu groups, names in ten languages and
  up to 40 pictures of 70 x 70 pixels. The file is a sequence of records, each beginning with a CRC-16/MODBUS of
  the record's bytes that follow that CRC, placed by a 336-byte header at position 0 that holds the position of
  every other record. The editor writes the records in this order: configuration (position 336), the 40
  products (352 + 640 x slot), the pictures (25952 + 9818 x k), the lane-product record, the groups record;
  other writers may place them anywhere the header says. All integers are little-endian.
doc-ref: docs/file-format.md

seq:
  - id: header
    size: 336
    type: library_header

instances:
  config:
    pos: header.config_offset
    size: 16
    type: library_config
    if: header.config_offset != 0
    doc: Absent when the header gives no position; the editor then refuses the file.
  products:
    type: product_slot(_index)
    repeat: expr
    repeat-expr: 40
    doc: Slot i is shown as product i + 1.
  pictures:
    type: picture_slot(_index)
    repeat: expr
    repeat-expr: config.image_count
    if: header.config_offset != 0
  lane_product:
    pos: header.lane_product_offset
    size: 194
    type: lane_product_record
    if: header.lane_product_offset != 0
  groups:
    pos: header.groups_offset
    size: 2292
    type: product_groups
    if: header.groups_offset != 0
    doc: Absent when the header gives no position; the editor then refuses the file.

enums:
  language:
    0: english
    1: french
    2: french_canadian
    3: spanish
    4: portuguese
    5: german
    6: korean
    7: russian
    8: italian
    9: katakana
  temp_unit:
    0: celsius
    1: fahrenheit

types:
  library_header:
    seq:
      - id: header_crc
        type: u2
        doc: CRC-16/MODBUS of the 334 bytes that follow.
      - id: file_revision
        type: u2
        doc: Always 1; the editor reads no other revision.
      - id: config_offset
        type: u4
        doc: Position of the configuration record; 336 in every file the editor writes.
      - id: product_offsets
        type: u4
        repeat: expr
        repeat-expr: 40
        doc: Position of the record of product slot i; 0 when the file has none.
      - id: image_offsets
        type: u4
        repeat: expr
        repeat-expr: 40
        doc: Position of picture k for k below the image count; the entries from the image count on are 0.
      - id: groups_offset
        type: u4
        doc: Position of the groups record.
      - id: lane_product_offset
        type: u4
        doc: Position of the lane-product record; 0 when the file has none.

  library_config:
    seq:
      - id: config_crc
        type: u2
        doc: CRC-16/MODBUS of the 14 bytes that follow.
      - id: image_count
        type: u1
        doc: Number of pictures, 0 to 40; the editor refuses a file that says more.
      - id: reserved339
        size: 12
        doc: Carried unchanged; the built-in library holds 00 0a 00 01 02 03 04 05 06 07 08 09.
      - id: temp_unit
        type: u1
        enum: temp_unit
        doc: Unit of every cook temperature. 0 is Celsius and any other value Fahrenheit.

  product_slot:
    params:
      - id: slot
        type: u1
    instances:
      record:
        io: _root._io
        pos: _root.header.product_offsets[slot]
        size: 640
        type: product
        if: _root.header.product_offsets[slot] != 0

  product:
    seq:
      - id: record_crc
        type: u2
        doc: CRC-16/MODBUS of the 638 bytes that follow.
      - id: product_slot
        type: u1
        doc: Carried unchanged; the built-in library holds the slot index.
      - id: names
        type: name_field(_index, 58)
        repeat: expr
        repeat-expr: 10
        doc: The name in each language, in language index order.
      - id: reserved583
        type: u1
      - id: hold_time
        type: u2
        doc: Seconds.
      - id: cook_time
        type: u2
        doc: Seconds.
      - id: cook_temp
        type: u2
        doc: Whole degrees of the library's temperature unit.
      - id: cook_flex
        type: u1
        doc: Sensitivity, 0 to 9.
      - id: reserved591
        type: u1
      - id: shake_time1
        type: u2
        doc: Seconds.
      - id: shake_time2
        type: u2
        doc: Seconds.
      - id: group_mask
        type: u1
        doc: Bit s set when the product belongs to group slot s; bit 0 is the all-recipes group.
      - id: image_index
        type: u1
        doc: Index of the product's picture.
      - id: enabled
        type: u1
        doc: 1 enabled, 0 disabled.
      - id: aif_enabled
        type: u1
        doc: 1 AIF enabled, 0 AIF disabled.
      - id: reserved600
        size: 40

  name_field:
    doc: |
      A name as UTF-8 ended by a NUL in a fixed field; the bytes after the NUL are not part of it. A name
      whose field holds no NUL ends at the field's end. A line break is one line feed.
    params:
      - id: language_index
        type: u1
      - id: width
        type: u1
    seq:
      - id: text
        type: strz
        size: width
    instances:
      language:
        value: language_index
        enum: language

  picture_slot:
    params:
      - id: index
        type: u1
    instances:
      record:
        io: _root._io
        pos: _root.header.image_offsets[index]
        size: 9818
        type: icon

  icon:
    doc: A 70 x 70 picture.
    seq:
      - id: record_crc
        type: u2
        doc: CRC-16/MODBUS of the 9816 bytes that follow.
      - id: signature
        type: u2
        doc: 0x4d42, the bytes "BM".
      - id: fixed100
        type: u2
        doc: 100.
      - id: width
        type: u2
        doc: 70; the editor reads every picture as 70 x 70 whatever this says.
      - id: height
        type: u2
        doc: 70.
      - id: row_bytes
        type: u2
        doc: 140.
      - id: bits_per_pixel
        type: u2
        doc: 16.
      - id: reserved14
        type: u2
      - id: reserved16
        type: u2
      - id: pixels
        type: pixel
        repeat: expr
        repeat-expr: 4900
        doc: Row-major from the top left; pixel (x, y) is entry 70 y + x.

  pixel:
    doc: |
      A controller pixel, 16 bits little-endian: red in bits 4-0, green in bits 9-5, blue in bits 14-10,
      bit 15 zero. An 8-bit channel c is stored as c >> 3; the editor shows a stored value v as v << 3.
    meta:
      bit-endian: le
    seq:
      - id: red
        type: b5
      - id: green
        type: b5
      - id: blue
        type: b5
      - id: unused
        type: b1

  lane_product_record:
    seq:
      - id: record_crc
        type: u2
        doc: CRC-16/MODBUS of the 192 bytes that follow.
      - id: lane_data
        size: 192
        doc: Carried unchanged.

  product_groups:
    seq:
      - id: record_crc
        type: u2
        doc: CRC-16/MODBUS of the 2290 bytes that follow.
      - id: group_count
        type: u1
        doc: The user groups plus one for the all-recipes group; the editor refuses a count above 8.
      - id: group_on
        type: u1
        repeat: expr
        repeat-expr: 8
        doc: 1 when group slot s is switched on; at most one is.
      - id: names
        type: group_names(_index)
        repeat: expr
        repeat-expr: 10
        doc: Language-major; slot 0 holds the all-recipes group's reserved names.
      - id: reserved2251
        size: 41

  group_names:
    params:
      - id: language_index
        type: u1
    seq:
      - id: slots
        type: name_field(language_index, 28)
        repeat: expr
        repeat-expr: 8
    instances:
      language:
        value: language_index
        enum: language

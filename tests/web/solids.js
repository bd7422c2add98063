// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The core's own table of solids (the desktop core's tests hold the same rows): field texts
// in, the three texts the desktop shows out. "point" rows run in an English page, "comma" rows
// in a Russian one.
"use strict";

const box = "Параллелепипед";
const pyramid = "Пирамида";
const cylinder = "Цилиндр";
const sphere = "Шар";
const unused = "not read";
const min = "-2147483648";
const max = "2147483647";

// [row, separator, Edit2, Edit3 (a), Edit4 (b), Edit5 (h), Edit9 (l or r), Edit6, Edit7, Edit8]
const solids = [
    ["box", "point", box, "2", "3", "4", unused, "40", "24", "52"],
    ["box 2000 cubed", "point", box, "2000", "2000", "2000", unused, "16000000", "8000000000", "24000000"],
    ["box smallest", "point", box, min, min, min, unused, "1.84467440737096E19", "-9.90352031428304E27", "2.76701161105643E19"],
    ["box largest", "point", box, max, max, max, unused, "1.84467440565297E19", "9.90352030044798E27", "2.76701160847945E19"],
    ["box mixed signs", "point", box, max, min, max, unused, "-4294967294", "-9.90352030505967E27", "-9.22337203685478E18"],
    ["box zero and hex", "point", box, "0", "$10", "-1", unused, "-32", "0", "-32"],
    ["pyramid", "point", pyramid, "2", "3", "4", "5", "25", "8", "31"],
    ["pyramid, a third", "point", pyramid, "1", "1", "1", "1", "2", "0.333333333333333", "3"],
    ["pyramid smallest", "point", pyramid, min, min, min, min, "9.22337203685478E18", "-3.30117343809435E27", "1.38350580552822E19"],
    ["pyramid largest", "point", pyramid, max, max, max, max, "9.22337202826484E18", "3.30117343348266E27", "1.38350580423973E19"],
    ["pyramid mixed signs", "point", pyramid, max, min, min, max, "-2147483647", "3.30117343655712E27", "-4.61168601842739E18"],
    ["cylinder", "point", cylinder, unused, unused, "4", "5", "125.6", "314", "282.6"],
    ["cylinder, comma", "comma", cylinder, unused, unused, "4", "5", "125,6", "314", "282,6"],
    ["cylinder of ones", "point", cylinder, unused, unused, "1", "1", "6.28", "3.14", "12.56"],
    ["cylinder, negative zero area", "point", cylinder, unused, unused, "0", "-1", "0", "0", "6.28"],
    ["cylinder smallest", "point", cylinder, unused, unused, min, min, "2.8961388195724E19", "-3.10970537868488E28", "5.7922776391448E19"],
    ["cylinder largest", "point", cylinder, unused, unused, max, max, "2.89613881687516E19", "3.10970537434067E28", "5.79227763375032E19"],
    ["cylinder, r+h cancels", "point", cylinder, unused, unused, min, max, "-2.89613881822378E19", "-3.10970537578874E28", "-13486197303.16"],
    ["sphere", "point", sphere, unused, unused, unused, "2", "50.24", "33.4933333333333", "Нет"],
    ["sphere, comma", "comma", sphere, unused, unused, unused, "2", "50,24", "33,4933333333333", "Нет"],
    ["sphere of one", "point", sphere, unused, unused, unused, "1", "12.56", "4.18666666666667", "Нет"],
    ["sphere, negative radius", "point", sphere, unused, unused, unused, "-2", "50.24", "-33.4933333333333", "Нет"],
    ["sphere of zero", "point", sphere, unused, unused, unused, "0", "0", "0", "Нет"],
    ["sphere, fixed and scientific", "point", sphere, unused, unused, unused, "100000", "125600000000", "4.18666666666667E15", "Нет"],
    ["sphere smallest", "point", sphere, unused, unused, unused, min, "5.7922776391448E19", "-4.1462738382465E28", "Нет"],
    ["sphere largest", "point", sphere, unused, unused, unused, max, "5.79227763375032E19", "4.14627383245422E28", "Нет"],
];

// [row, Edit2, Edit3, Edit4, Edit5, Edit9, the error box's text]
const one = "1";
const errors = [
    ["box, empty b", box, one, "", one, one, "'' is not a valid integer value."],
    ["box, a before b", box, "a?", "b?", "h?", one, "'a?' is not a valid integer value."],
    ["box, b before h", box, one, "b?", "h?", one, "'b?' is not a valid integer value."],
    ["pyramid, h before l", pyramid, one, one, "h?", "l?", "'h?' is not a valid integer value."],
    ["pyramid, l last", pyramid, one, one, one, "1.5", "'1.5' is not a valid integer value."],
    ["cylinder, h before r", cylinder, "a?", "b?", "7 ", "r?", "'7 ' is not a valid integer value."],
    ["cylinder, r", cylinder, "a?", "b?", one, "r?", "'r?' is not a valid integer value."],
    ["sphere, r", sphere, "a?", "b?", "h?", " ", "' ' is not a valid integer value."],
];

// Names that match no solid: nothing changes.
const unmatched = ["", "параллелепипед", "ШАР", "Шар ", " Цилиндр", "Шap", "Конус"];

module.exports = { solids, errors, unmatched };

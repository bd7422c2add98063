// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// The window's commands in the page: the error box, the verdict as plain text, «Очистку»,
// «Выход», and the whole path by keyboard alone.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const {
    browserName, openPage, openedPageReady, typeInto, chooseMenu, fieldTexts, servedSite, within,
} = require("./support.js");

const site = servedSite();

const focused = (page) => page.evaluate(() => document.activeElement.id);

// A page with history before it, as one reached by a link: no browser lets its script close it
// (a tab whose history is the page alone closes).
async function reachedByALink(page) {
    await page.evaluate(() => history.pushState(null, "", location.href));
    return page;
}

test("a bad dimension opens one modal alert with the core's message and an OK button", async () => {
    const page = await openPage(site.browser, site.server.url);
    await typeInto(page, "Edit1", "Иванов");
    await typeInto(page, "Edit2", "Параллелепипед");
    await typeInto(page, "Edit3", "2");
    await typeInto(page, "Edit5", "4");
    await typeInto(page, "Edit6", "40");
    const before = await fieldTexts(page);
    await chooseMenu(page, "N2");
    await page.waitForSelector("#ErrorBox[open]");
    const box = await page.evaluate(() => {
        const dialog = document.getElementById("ErrorBox");
        return {
            role: dialog.getAttribute("role"),
            modal: dialog.matches(":modal"),
            text: document.getElementById("ErrorText").textContent,
            buttons: Array.from(dialog.querySelectorAll("button")).map((b) => b.textContent),
            focus: document.activeElement.id,
        };
    });
    assert.deepEqual(box, { role: "alertdialog", modal: true, text: "'' is not a valid integer value.",
                            buttons: ["OK"], focus: "ErrorOk" });
    // Modal: a click on the window behind it does nothing.
    await page.mouse.click(300, 60);
    assert.ok(await page.$("#ErrorBox[open]"));
    await page.keyboard.press("Enter");
    await page.waitForSelector("#ErrorBox:not([open])");
    assert.deepEqual(await fieldTexts(page), before);
    await page.close();
});

// Control characters pasted into a field travel to the core and back inside its reply: each
// must come back whole, in the box's message, and the page go on working.
test("control characters pasted into a dimension give the box with them, then a result", async () => {
    const page = await openPage(site.browser, site.server.url);
    await typeInto(page, "Edit2", "Шар");
    for (const typed of ["1\u001f", "\u0001", "\u001e2", "\u007f"]) {
        await typeInto(page, "Edit9", "");
        // As a paste inserts it: characters, with no keys pressed.
        await page.focus("#Edit9");
        for (const character of typed) await page.keyboard.sendCharacter(character);
        assert.equal(await page.$eval("#Edit9", (e) => e.value), typed);
        await chooseMenu(page, "N2");
        // A reply the page cannot read shows as a page error: fail on it at once.
        const deadline = Date.now() + 20000;
        while (!(await page.$("#ErrorBox[open]"))) {
            assert.deepEqual(page.problems, [], JSON.stringify(typed));
            assert.ok(Date.now() < deadline, `no error box within 20 s for ${JSON.stringify(typed)}`);
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        assert.equal(await page.$eval("#ErrorText", (e) => e.textContent), `'${typed}' is not a valid integer value.`,
                     JSON.stringify(typed));
        await page.keyboard.press("Escape");
        await page.waitForSelector("#ErrorBox:not([open])");
    }
    await typeInto(page, "Edit9", "2");
    await chooseMenu(page, "N2");
    await page.waitForFunction(() => document.getElementById("Edit7").value !== "");
    assert.equal(await page.$eval("#Edit7", (e) => e.value), "33,4933333333333");
    assert.deepEqual(page.problems, []);
    await page.close();
});

test("Escape closes the error box and the keyboard returns where it was", async () => {
    const page = await openPage(site.browser, site.server.url);
    await typeInto(page, "Edit2", "Шар");
    await typeInto(page, "Edit9", "<b>1</b>");
    await page.focus("#Edit9");
    await page.keyboard.press("F10");
    await page.keyboard.press("Enter");
    await page.waitForSelector("#ErrorBox[open]");
    assert.equal(await page.$eval("#ErrorText", (e) => e.textContent), "'<b>1</b>' is not a valid integer value.");
    assert.deepEqual(await page.$$eval("#ErrorText *", (e) => e.map((c) => [c.tagName, c.textContent])),
                     [["BDI", "<b>1</b>"]], "the message is text, the typed part isolated, not markup");
    await page.keyboard.press("Escape");
    await page.waitForSelector("#ErrorBox:not([open])");
    assert.equal(await focused(page), "Edit9");
    await page.close();
});

// A selection left in a field makes the browser lay out the field's whole text again at every
// change to the page: with a million characters, the box would open a second late.
test("the error box leaves no selection in a field behind it, and the field's own comes back", async () => {
    const page = await openPage(site.browser, site.server.url);
    await typeInto(page, "Edit2", "Шар");
    await typeInto(page, "Edit9", "12x45");
    await page.$eval("#Edit9", (field) => field.setSelectionRange(1, 3));
    // What the document holds selected at the moment the box opens (opening it clears it anyway).
    await page.evaluate(() => {
        const showModal = HTMLDialogElement.prototype.showModal;
        HTMLDialogElement.prototype.showModal = function () {
            window.selectedAtOpen = document.getSelection().rangeCount;
            return showModal.call(this);
        };
    });
    await page.keyboard.press("F10");
    await page.keyboard.press("Enter");
    await page.waitForSelector("#ErrorBox[open]");
    assert.equal(await page.evaluate(() => window.selectedAtOpen), 0);
    await page.keyboard.press("Escape");
    await page.waitForSelector("#ErrorBox:not([open])");
    assert.deepEqual(await page.$eval("#Edit9", (field) => [document.activeElement === field,
                                                            field.selectionStart, field.selectionEnd]),
                     [true, 1, 3]);
    await page.close();
});

test("the verdict shows the surname literally, markup and ampersands included", async () => {
    const page = await openPage(site.browser, site.server.url);
    const surname = "<b>Петров</b> & &amp; Co ";
    await typeInto(page, "Edit1", surname);
    await page.click("#Button1");
    const shown = await page.$eval("#Label3", (e) => ({ text: e.textContent,
                                                          children: Array.from(e.querySelectorAll("*"), (c) => c.tagName),
                                                          width: e.getBoundingClientRect().width }));
    assert.equal(shown.text, `Отлично! ${surname} очень обрадуется! =)`);
    assert.deepEqual(shown.children, ["BDI"], "the surname is text, isolated, never markup");
    assert.ok(shown.width > 300, "the label grows to its text");
    await page.click("#Button2");
    assert.equal(await page.$eval("#Label3", (e) => e.textContent), `Жаль, ${surname} очень растроится! =(`);
    // An empty surname changes nothing.
    await typeInto(page, "Edit1", "");
    await page.click("#Button1");
    assert.equal(await page.$eval("#Label3", (e) => e.textContent), `Жаль, ${surname} очень растроится! =(`);
    await page.close();
});

// The verdict's box and the controls it must not reach: the picture to its right, the caption
// below.
const verdictPlace = (page) => page.evaluate(() => {
    const box = (id) => {
        const { left, right, bottom, top } = document.getElementById(id).getBoundingClientRect();
        return { left, right, bottom, top };
    };
    const label = document.getElementById("Label3");
    return {
        label: box("Label3"), right: box("Image1").left, below: box("Label4").top,
        lines: Math.round(label.scrollHeight / parseFloat(getComputedStyle(label).lineHeight)),
        shown: label.textContent, title: label.title, name: label.getAttribute("aria-label"),
    };
});

test("the verdict stays in its area: two lines, then the surname shortened in its middle", async () => {
    const page = await openPage(site.browser, site.server.url);
    for (const surname of ["Голенищева-Кутузова Александра", "Ж".repeat(300), "Иванов ".repeat(60).trim()]) {
        await typeInto(page, "Edit1", surname);
        await page.click("#Button1");
        const whole = `Отлично! ${surname} очень обрадуется! =)`;
        const place = await verdictPlace(page);
        assert.ok(place.label.right <= place.right, `${place.label.right} past the picture at ${place.right}`);
        assert.ok(place.label.bottom <= place.below, `${place.label.bottom} past the caption at ${place.below}`);
        assert.ok(place.lines <= 2, `${place.lines} lines`);
        assert.equal(place.name, whole, "the accessible name is the whole sentence");
        if (place.shown === whole) {
            assert.equal(place.title, "", "nothing hidden, no tooltip");
        } else {
            assert.equal(place.title, whole, "the tooltip holds the whole sentence");
            assert.match(place.shown, /^Отлично! .+….+ очень обрадуется! =\)$/u);
            const [head, tail] = place.shown.slice(9, -21).split("…");
            assert.ok(surname.startsWith(head) && surname.endsWith(tail) && head.length >= tail.length);
        }
    }
    await page.close();
});

// Where the words after the typed text are drawn: left to right, each character further right.
const readsLeftToRight = (page, id) => page.$eval(`#${id}`, (e) => {
    const after = e.lastChild;
    const range = document.createRange();
    const x = (i) => {
        range.setStart(after, i);
        range.setEnd(after, i + 1);
        return range.getBoundingClientRect().left;
    };
    return after.nodeType === Node.TEXT_NODE && x(after.length - 1) > x(1);
});

test("a right-to-left override typed in turns none of the program's own words", async () => {
    const page = await openPage(site.browser, site.server.url);
    const typed = "\u202EИванов 123";
    await typeInto(page, "Edit1", typed);
    await page.click("#Button1");
    await page.waitForFunction(() => document.querySelector("#Label3 bdi"));
    assert.equal(await page.$eval("#Label3", (e) => e.textContent), `Отлично! ${typed} очень обрадуется! =)`);
    assert.ok(await readsLeftToRight(page, "Label3"), "the verdict's end reads left to right");
    await typeInto(page, "Edit2", "Параллелепипед");
    await typeInto(page, "Edit3", typed);
    await chooseMenu(page, "N2");
    await page.waitForSelector("#ErrorBox[open]");
    assert.equal(await page.$eval("#ErrorText", (e) => e.textContent), `'${typed}' is not a valid integer value.`);
    assert.ok(await readsLeftToRight(page, "ErrorText"), "the message's end reads left to right");
    await page.close();
});

test("«Очистку» empties all nine fields and keeps the verdict", async () => {
    const page = await openPage(site.browser, site.server.url);
    await typeInto(page, "Edit1", "Сидоров");
    await page.click("#Button1");
    await typeInto(page, "Edit2", "Цилиндр");
    await typeInto(page, "Edit3", "x");
    await typeInto(page, "Edit4", "y");
    await typeInto(page, "Edit5", "4");
    await typeInto(page, "Edit9", "5");
    await chooseMenu(page, "N2");
    assert.equal(await page.$eval("#Edit6", (e) => e.value), "125,6");
    const verdict = await page.$eval("#Label3", (e) => e.textContent);
    await chooseMenu(page, "N3");
    const after = await fieldTexts(page);
    for (let n = 1; n <= 9; ++n) assert.equal(after[`Edit${n}`], "", `Edit${n}`);
    assert.equal(after.Label3, verdict);
    await page.close();
});

for (const control of ["N4", "Button3"]) {
    test(`«Выход» (${control}) ends the lesson and offers to start again`, async () => {
        const page = await reachedByALink(await openPage(site.browser, site.server.url));
        await typeInto(page, "Edit1", "Кузнецов");
        await chooseMenu(page, control);
        await page.waitForSelector("#Ended", { visible: true });
        assert.equal(await page.$eval("#Form1", (e) => e.hidden), true);
        assert.equal(await focused(page), "Again");
        await Promise.all([page.waitForNavigation(), page.keyboard.press("Enter")]);
        await page.waitForFunction(() => document.documentElement.dataset.core === "ready");
        assert.equal(await page.$eval("#Form1", (e) => e.hidden), false);
        assert.equal(await page.$eval("#Edit1", (e) => e.value), "");
        await page.close();
    });
}

test("«Выход» closes a page that a script opened", async () => {
    const opener = await openPage(site.browser, site.server.url);
    const opened = new Promise((resolve) => site.browser.once("targetcreated", resolve));
    await opener.evaluate((url) => { window.lesson = window.open(url); }, site.server.url);
    const page = await openedPageReady(await (await within(opened, 20, "the opened tab")).page());
    const closed = new Promise((resolve) => page.once("close", resolve));
    // The page may be gone before the click's own answer comes back.
    const click = page.click("#Button3").catch((error) => {
        if (!/closed/i.test(error.message)) throw error;
    });
    await within(Promise.all([closed, click]), 20, "the page closed by «Выход»");
    assert.equal(await opener.evaluate(() => window.lesson.closed), true);
    await opener.close();
});

test("«Выход» closes a tab that has shown nothing but the lesson", { timeout: 15000 }, async () => {
    // As a double-click on index.html opens it: a new tab whose first page is the lesson.
    // Firefox's new tab keeps no history of its blank start; Chromium's does, so it is asked
    // for a tab that opens at the lesson.
    let page;
    if (browserName === "firefox") {
        page = await site.browser.newPage();
        await page.goto(site.server.url);
    } else {
        const session = await site.browser.target().createCDPSession();
        const created = new Promise((resolve) => site.browser.once("targetcreated", resolve));
        await session.send("Target.createTarget", { url: site.server.url });
        page = await (await created).page();
        await session.detach();
    }
    await openedPageReady(page);
    assert.equal(await page.evaluate(() => history.length), 1);
    const closed = new Promise((resolve) => page.once("close", resolve));
    const click = page.click("#Button3").catch((error) => {
        if (!/closed/i.test(error.message)) throw error;
    });
    await Promise.all([closed, click]);
});

test("keyboard only: tab order, Space on a button, F10 and Alt with the arrows and Enter", async () => {
    const page = await reachedByALink(await openPage(site.browser, site.server.url));
    assert.equal(await focused(page), "Button1");
    const press = async (key, times = 1) => {
        for (let n = 0; n < times; ++n) await page.keyboard.press(key);
    };
    await press("Tab", 2);
    assert.equal(await focused(page), "Edit1");
    await page.keyboard.type("Попов");
    await page.keyboard.down("Shift");
    await press("Tab");
    await page.keyboard.up("Shift");
    assert.equal(await focused(page), "Button2");
    await press(" ");
    assert.equal(await page.$eval("#Label3", (e) => e.textContent), "Жаль, Попов очень растроится! =(");
    await press("Tab", 2);
    assert.equal(await focused(page), "Edit2");
    await page.keyboard.type("Цилиндр");
    await press("Tab", 3);
    await page.keyboard.type("4");
    await press("Tab", 4);
    assert.equal(await focused(page), "Edit9");
    await page.keyboard.type("5");
    // F10 opens «Выполнить» on its first item; Enter chooses «Расчёты».
    await press("F10");
    assert.equal(await focused(page), "N2");
    assert.equal(await page.$eval("#N1", (e) => e.getAttribute("aria-expanded")), "true");
    await press("Enter");
    assert.deepEqual((({ Edit6, Edit7, Edit8 }) => [Edit6, Edit7, Edit8])(await fieldTexts(page)),
                     ["125,6", "314", "282,6"]);
    assert.equal(await focused(page), "Edit9", "the keyboard is back where it was");
    // A lone Alt takes the menu bar; Right and Left along it, Down into the menu, Escape back.
    await press("Alt");
    assert.equal(await focused(page), "N1");
    await press("ArrowRight");
    assert.equal(await focused(page), "N4");
    await press("ArrowLeft");
    await press("ArrowDown");
    assert.equal(await focused(page), "N2");
    await press("ArrowDown");
    assert.equal(await focused(page), "N3");
    await press("Escape");
    assert.equal(await focused(page), "N1");
    assert.equal(await page.$eval("#N1-menu", (e) => e.hidden), true);
    await press("Enter");
    await press("ArrowUp");
    assert.equal(await focused(page), "N3");
    await press("Enter");
    assert.equal(await page.$eval("#Edit2", (e) => e.value), "", "«Очистку» chosen by keyboard");
    assert.equal(await focused(page), "Edit9");
    // Enter on «Выход» in the bar ends the lesson.
    await press("F10");
    await press("ArrowRight");
    assert.equal(await focused(page), "N4");
    await press("Enter");
    await page.waitForSelector("#Ended", { visible: true });
    assert.deepEqual(page.problems, []);
    await page.close();
});

// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// What a screen reader meets: each field by its caption, the pictures by their solids, the
// answers with their question, the verdict and the results in live regions, the error as an
// alert dialog; and axe-core finds no violation of the WCAG 2.1 A and AA rules, on the page
// and with the error box open.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const { needsDevTools, openPage, openedPageReady, typeInto, chooseMenu, servedSite } = require("./support.js");

const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
const tags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"];
const site = servedSite();

// axe is handed to the page through the debugging protocol: as a script tag the page's own
// policy would rightly refuse it.
async function violations(page) {
    await page.evaluate(axeSource);
    const result = await page.evaluate((runOnly) => window.axe.run(document, {
        runOnly: { type: "tag", values: runOnly },
        resultTypes: ["violations"],
    }), tags);
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}

test("axe-core: no WCAG 2.1 A or AA violation on the page", async () => {
    const page = await openPage(site.browser, site.server.url);
    await typeInto(page, "Edit1", "Иванов");
    await page.click("#Button1");
    assert.deepEqual(await violations(page), []);
    await page.close();
});

test("axe-core: no WCAG 2.1 A or AA violation with the error box open", async () => {
    const page = await openPage(site.browser, site.server.url);
    await typeInto(page, "Edit2", "Шар");
    await chooseMenu(page, "N2");
    await page.waitForSelector("#ErrorBox[open]");
    assert.deepEqual(await violations(page), []);
    await page.close();
});

test("axe-core: no WCAG 2.1 A or AA violation with a shortened error box and its details open", async () => {
    const page = await openPage(site.browser, site.server.url);
    await typeInto(page, "Edit2", "Шар");
    await page.$eval("#Edit9", (e) => { e.value = "9".repeat(100000); });
    await chooseMenu(page, "N2");
    await page.waitForSelector("#ErrorBox[open]");
    await page.click("#ErrorDetails summary");
    assert.equal(await page.$eval("#ErrorDetails", (e) => e.open), true);
    assert.deepEqual(await violations(page), []);
    await page.close();
});

function find(node, predicate, found = []) {
    if (predicate(node)) found.push(node);
    for (const child of node.children || []) find(child, predicate, found);
    return found;
}

// The controls the browser's accessibility tree gives a role and a name (its own lookup, the
// one WebDriver BiDi offers too): each name to exactly one control, and no other of that role.
async function heardAs(page, role, names) {
    const ids = (handles) => Promise.all(handles.map((h) => h.evaluate((e) => e.id)));
    const all = await ids(await page.$$(`aria/[role="${role}"]`));
    const each = [];
    for (const name of names) each.push(await ids(await page.$$(`aria/${name}[role="${role}"]`)));
    return { count: all.length, each: each.map((found) => found.length === 1 ? all.indexOf(found[0]) : -1) };
}

test("each field, button, picture and menu item is heard by its name", async () => {
    const page = await openPage(site.browser, site.server.url);
    const heard = {
        textbox: [
            "Введите фамилию ученика", "Введите название фигуры", 'Введите сторону "a"',
            'Введите сторону "b"', 'Введите высоту "h"', "Площадь боковой поверхности", "Объём",
            "Площадь полной поверхности", 'Введите апофему "l" (радиус "r")',
        ],
        button: ["Да", "Нет", "Выход"],
        image: ["Параллелепипед", "Пирамида", "Цилиндр", "Шар"],
        menuitem: ["Выполнить", "Выход"],
        menubar: ["Главное меню"],
    };
    for (const [role, names] of Object.entries(heard)) {
        // In that order on the page, one control each.
        assert.deepEqual(await heardAs(page, role, names), { count: names.length, each: names.map((_, i) => i) },
                         role);
    }
    await page.close();
});

test("the verdict is a live region and the error an alert dialog with its message", {
    skip: needsDevTools("accessibility tree to read a region's properties from"),
}, async () => {
    const page = await openPage(site.browser, site.server.url);
    const label = await page.$eval("#Label3", (e) => ({ role: e.getAttribute("role"), live: e.getAttribute("aria-live") }));
    assert.deepEqual(label, { role: "status", live: "polite" });
    await typeInto(page, "Edit1", "Иванов");
    await page.click("#Button2");
    await page.waitForSelector("#Label3 bdi");
    let tree = await page.accessibility.snapshot({ interestingOnly: false });
    const status = find(tree, (n) => n.role === "status");
    assert.equal(status.length, 1);
    // Announced whole: the region is atomic, its text the sentence (the surname a part of its own).
    assert.equal(status[0].atomic, true);
    const spoken = find(status[0], (n) => n.role === "StaticText").map((n) => n.name).join("");
    assert.equal(spoken, "Жаль, Иванов очень растроится! =(");
    await typeInto(page, "Edit2", "Цилиндр");
    await chooseMenu(page, "N2");
    await page.waitForSelector("#ErrorBox[open]");
    tree = await page.accessibility.snapshot({ interestingOnly: false });
    const alert = find(tree, (n) => n.role === "alertdialog");
    assert.equal(alert.length, 1);
    assert.equal(alert[0].description, "'' is not a valid integer value.");
    assert.equal(alert[0].modal, true);
    await page.close();
});

// The live properties of the node whose DOM id is given, from Chromium's own accessibility tree.
async function liveProperties(page, id) {
    const session = await page.target().createCDPSession();
    const { nodes } = await session.send("Accessibility.getFullAXTree");
    const { root } = await session.send("DOM.getDocument", { depth: -1 });
    const { nodeId } = await session.send("DOM.querySelector", { nodeId: root.nodeId, selector: `#${id}` });
    const { node } = await session.send("DOM.describeNode", { nodeId });
    const found = nodes.find((n) => n.backendDOMNodeId === node.backendNodeId);
    const properties = {};
    for (const p of found.properties || []) properties[p.name] = p.value.value;
    await session.detach();
    return properties;
}

test("the answers carry the question they answer", {
    skip: needsDevTools("accessibility tree to read a control's description from"),
}, async () => {
    const page = await openPage(site.browser, site.server.url);
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const buttons = find(tree, (n) => n.role === "button" && ["Да", "Нет"].includes(n.name));
    assert.deepEqual(buttons.map((n) => n.description), [
        "Учитель, Вы бы поставили этому ученику 12 балов?",
        "Учитель, Вы бы поставили этому ученику 12 балов?",
    ]);
    await page.close();
});

test("the results, and the cleared fields, are told through a polite live region", {
    skip: needsDevTools("accessibility tree to read a region's properties from"),
}, async () => {
    const page = await openPage(site.browser, site.server.url);
    const live = await liveProperties(page, "Announcement");
    assert.equal(live.live, "polite");
    assert.equal(live.atomic, true);
    await typeInto(page, "Edit2", "Цилиндр");
    await typeInto(page, "Edit5", "4");
    await typeInto(page, "Edit9", "5");
    const results = "Площадь боковой поверхности: 125,6. Объём: 314. Площадь полной поверхности: 282,6.";
    await chooseMenu(page, "N2");
    await page.waitForFunction(() => document.getElementById("Announcement").textContent !== "");
    const heard = async () => {
        const tree = await page.accessibility.snapshot({ interestingOnly: false });
        return find(tree, (n) => n.role === "StaticText" && n.name.includes(": ")).map((n) => n.name);
    };
    assert.deepEqual(await heard(), [results]);
    await chooseMenu(page, "N3");
    await page.waitForFunction((before) => document.getElementById("Announcement").textContent !== before, {}, results);
    assert.equal(await page.$eval("#Announcement", (e) => e.textContent), "Все поля очищены.");
    await page.close();
});

// What a screen reader is handed, in the page itself (both browsers) and, where the DevTools
// protocol gives it, in Chromium's accessibility tree.
const described = (page, id) => page.$eval(`#${id}`, (e) => (e.getAttribute("aria-describedby") || "")
    .split(/\s+/).filter(Boolean).map((ref) => document.getElementById(ref).textContent).join(" "));
const treeOrNull = (page) => (needsDevTools("tree") ? null : page.accessibility.snapshot({ interestingOnly: false }));

test("the error box is heard with its message; closed, it leaves the field focused and no old results", async () => {
    const page = await openPage(site.browser, site.server.url);
    await typeInto(page, "Edit2", "Шар");
    await typeInto(page, "Edit9", "2");
    await chooseMenu(page, "N2");
    await page.waitForFunction(() => document.getElementById("Announcement").textContent !== "");
    await typeInto(page, "Edit9", "x");
    await page.focus("#Edit9");
    await page.keyboard.press("F10");
    await page.keyboard.press("Enter");
    await page.waitForSelector("#ErrorBox[open]");
    const message = "'x' is not a valid integer value.";
    assert.equal(await described(page, "ErrorBox"), message);
    assert.equal(await page.$eval("#Announcement", (e) => e.textContent), "", "no live region repeats old text");
    let tree = await treeOrNull(page);
    if (tree) assert.deepEqual(find(tree, (n) => n.role === "alertdialog").map((n) => n.description), [message]);
    await page.keyboard.press("Escape");
    await page.waitForSelector("#ErrorBox:not([open])");
    assert.equal(await page.evaluate(() => document.activeElement.id), "Edit9");
    assert.equal(await page.$eval("#Announcement", (e) => e.textContent), "");
    tree = await treeOrNull(page);
    if (tree) {
        assert.deepEqual(find(tree, (n) => n.focused).map((n) => [n.role, n.name]),
                         [["textbox", 'Введите апофему "l" (радиус "r")']]);
        assert.deepEqual(find(tree, (n) => n.role === "StaticText" && n.name.includes(": ")), [],
                         "the previous results are not in the tree to be read again");
    }
    await page.close();
});

test("the focused «Да» is said once the page has loaded, and «Урок окончен» with «Начать снова»", async () => {
    const page = await openPage(site.browser, site.server.url);
    // Every focus the page gets from its start, and when it came against the load event.
    await page.evaluateOnNewDocument(() => {
        window.vychFocus = [];
        document.addEventListener("focusin", (event) => window.vychFocus.push(
            [event.target.id, document.readyState === "complete"]), true);
    });
    // The tab in front and its window active first: a window activated later gives the focused
    // button a focus event of its own, which is the browser's, not the page's.
    await page.bringToFront();
    await page.waitForFunction(() => document.hasFocus(), { polling: 50 });
    await page.reload({ waitUntil: "load" });
    await openedPageReady(page);
    const first = await page.evaluate(() => document.body.dataset.firstFocus);
    assert.deepEqual(await page.evaluate(() => window.vychFocus.filter(([, loaded]) => loaded)), [[first, true]],
                     "focused again after the load");
    const tree = await treeOrNull(page);
    if (tree) assert.deepEqual(find(tree, (n) => n.focused).map((n) => [n.role, n.name]), [["button", "Да"]]);
    await page.evaluate(() => history.pushState(null, "", location.href));
    await chooseMenu(page, "N4");
    await page.waitForSelector("#Ended", { visible: true });
    assert.equal(await page.evaluate(() => document.activeElement.id), "Again");
    assert.equal(await described(page, "Again"), "Урок окончен. Эту страницу можно закрыть.");
    const ended = await treeOrNull(page);
    if (ended) {
        assert.deepEqual(find(ended, (n) => n.focused).map((n) => [n.role, n.name, n.description]),
                         [["button", "Начать снова", "Урок окончен. Эту страницу можно закрыть."]]);
    }
    await page.close();
});

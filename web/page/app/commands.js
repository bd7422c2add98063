// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// «Очистку» and «Выход».

// «Очистку»: every edit field empty; the verdict stays.
async function N3Click() {
    const fields = await fieldsReady;
    for (const id of fields.cleared) $(id).value = "";
    announce(fields.clearedAnnouncement);
}

// «Выход»: a page opened by a script can close; any other one says the lesson is over and
// offers to start again, as a newly started program would.
function N4Click() {
    window.close();
    setTimeout(() => {
        if (window.closed) return;
        $("Form1").hidden = true;
        $("Ended").hidden = false;
        endedHeard();
        $("Again").focus();
    }, 0);
}
// «Урок окончен» is the button's description: a screen reader says it with the button the
// keyboard lands on, where it would say the button alone.
function endedHeard() {
    $("Again").setAttribute("aria-describedby", "EndedText");
}
$("Again").addEventListener("click", () => location.reload());

$("Button3").addEventListener("click", N4Click);

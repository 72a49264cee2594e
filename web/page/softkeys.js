// A row of keys under the screen for a touch screen, where a keyboard is not
// at hand: what the dialogue asks for. A key press keeps the focus where it
// is, so the soft keyboard does not pop up for each.
(() => {
  // Each types what a keyboard's key sends; the program decodes it as it
  // decodes every key.
  const ENTER = "\r", BACKSPACE = "\x7f", OTHER = "\x1b[24~";  // "далее": F12, a key without a character
  const keys = [
    ["Y", "Y"], ["N", "N"],
    ..."1234567890".split("").map((d) => [d, d]),
    [".", "."], ["-", "-"],
    ["⌫", BACKSPACE, "Backspace"], ["Enter", ENTER, "Enter"],
    // Any key, where the dialogue waits for one: ignored inside a typed answer.
    ["далее", OTHER, "Далее (любая клавиша)"],
  ];
  const row = document.getElementById("soft-keys");
  for (const [label, key, name] of keys) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = label;
    if (name) button.setAttribute("aria-label", name);
    button.dataset.key = String(key);
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("click", () => window.tpdPage.typeKey(key));
    row.appendChild(button);
  }
})();

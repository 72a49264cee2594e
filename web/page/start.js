// The stored files first, so the program finds them at its first listing.
window.tpdFiles.open().then(() =>
  createTpd({
    printErr: (text) => console.warn(text),
    // What cannot go on (the page out of memory): said where the status goes.
    onAbort: (what) => {
      document.getElementById("status").textContent = "Программа прервана: " + what + ". Перезагрузите страницу.";
    },
  }));

// The report of the print answer: set in a monospace font for the browser's
// print dialog, and offered for download.
(() => {
  let last = null;

  function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "text/plain;charset=utf-8" }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function report(bytes, name) {
    last = { bytes, name };
    document.getElementById("report").textContent = new TextDecoder().decode(bytes);
    const again = document.getElementById("report-download");
    again.hidden = false;
    again.textContent = "Отчет " + name;
    download(bytes, name);
    // After this turn: the program goes on while the dialog is open.
    setTimeout(() => window.print(), 0);
  }

  window.tpdReport = {
    report,
    downloadAgain: () => last && download(last.bytes, last.name),
    download,
  };
})();

// Before anything else of the page: the program's fetch starts with the page,
// and a file of the site that does not load is named on the page.
(() => {
  const say = (text) => {
    const show = () => {
      const failure = document.getElementById("failure");
      const loading = document.getElementById("loading");
      if (!failure) return;
      failure.textContent = text;
      failure.hidden = false;
      if (loading) loading.hidden = true;
      document.body.classList.add("failed");  // no screen or keys that cannot work
    };
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", show);
    else show();
  };
  window.tpdFail = (text) => {
    if (window.tpdFailed) return;  // the first cause is the one to say
    window.tpdFailed = true;
    say(text);
  };
  window.tpdMissing = (file) =>
    window.tpdFail(`Файл ${file} не загрузился (его нет на сервере или он поврежден). ` +
      "Соберите сайт заново (scripts/web.sh) и обновите страницу.");

  if (location.protocol === "file:") {
    window.tpdFail("Страница открыта как файл, а программе нужен веб-сервер. " +
      "Запустите scripts/web.sh и откройте http://127.0.0.1:8080/ (подойдет и любой другой веб-сервер " +
      "папки build-web/site).");
    return;
  }
  // A script or style sheet the server does not give: its name.
  window.addEventListener("error", (event) => {
    const el = event.target;
    // A companion loaded later says for itself that it did not load.
    if (el && (el.tagName === "SCRIPT" || el.tagName === "LINK") && !(el.dataset && "onDemand" in el.dataset)) {
      window.tpdMissing((el.src || el.href).replace(/^.*\//, ""));
    }
  }, true);
  window.tpdWasm = fetch("tpd.wasm", { credentials: "same-origin" });
  window.tpdWasm.catch(() => {});  // said when the program asks for it
})();

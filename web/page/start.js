// The stored files first, so the program finds them at its first listing.
window.tpdFiles.open().then(() => createTpd({ printErr: (text) => console.warn(text) }));

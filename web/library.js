// JavaScript the game's module carries (linked with --js-library).
mergeInto(LibraryManager.library, {
  // SDL's browser audio asks for this helper, which this emscripten does not ship: browsers
  // keep sound suspended until the player touches the page, so the first key, click or touch
  // resumes it.
  $autoResumeAudioContext: function (context, elements) {
    var targets = elements || [document, Module["canvas"]];
    var types = ["keydown", "mousedown", "pointerdown", "touchstart", "touchend"];
    var resume = function () {
      if (context.state === "suspended") context.resume();
      if (context.state === "suspended") return;
      types.forEach(function (type) {
        targets.forEach(function (t) { if (t) t.removeEventListener(type, resume, true); });
      });
    };
    types.forEach(function (type) {
      targets.forEach(function (t) { if (t) t.addEventListener(type, resume, true); });
    });
  },
  // Linked in by name so the helpers SDL's JavaScript calls (the one above, and dynCall for
  // its audio callback) are part of the module.
  vb_browser_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
  vb_browser_runtime: function () {},
});

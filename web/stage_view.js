// The views inside the frame on the page, as on the desktop: 1 the texture mapped
// through the grid, alone; 2 after the crossfade, before the text is added; 3 the whole
// frame; G the grid over the view; T the texture with the grid where the mapper samples
// it. ?stage=NAME (map, crossfade, final, texture) and ?grid start with a view. The
// module draws every view with the frame's own code; this script only chooses one and
// shows its line (the view's name and the frame's numbers) in the lower left corner; the
// document element's data-view names the view on the canvas.
// ? or H shows and hides the keys' legend.
'use strict';

(function () {
  const STAGE_KEYS = { 1: 'map', 2: 'crossfade', 3: 'final', t: 'texture', T: 'texture' };

  // The stages' names in the module's order, which web_view takes as an index.
  function stageNames(module) {
    const names = [];
    for (let index = 0; ; ++index) {
      const at = module._web_stage_name(index);
      if (at === 0) return names;
      names.push(module.UTF8ToString(at));
    }
  }

  // The view of ?stage= and ?grid, chosen in the module; an Error for a stage of no name.
  function create(module, params) {
    const names = stageNames(module);
    let stage = params.has('stage') ? params.get('stage') : 'final';
    let grid = params.has('grid');
    if (!names.includes(stage)) {
      // A mistake in the address, which the page heads as such.
      throw Object.assign(new Error('stage must be one of ' + names.join(', ') + ', not "' + stage + '"'),
        { inAddress: true });
    }
    if (!module._web_view(names.indexOf(stage), grid ? 1 : 0)) throw new Error('out of memory');
    const line = document.getElementById('view');
    const legend = document.getElementById('legend');
    // The view of the frame on the canvas, for whoever drives the page: "map", "final+grid".
    const root = document.documentElement;
    const drawnView = function () {
      return stage + (grid ? '+grid' : '');
    };

    return {
      // A key of the views: true when it chose another view, which the next frame shows.
      onKey: function (event) {
        if (event.repeat || event.ctrlKey || event.altKey || event.metaKey) return false;
        if (event.key === '?' || event.key === 'h' || event.key === 'H') {
          legend.style.display = legend.style.display === 'block' ? 'none' : 'block';
          return false;
        }
        let nextStage = stage;
        let nextGrid = grid;
        if (event.key === 'g' || event.key === 'G') nextGrid = !grid;
        else if (STAGE_KEYS[event.key]) nextStage = STAGE_KEYS[event.key];
        else return false;
        if (!module._web_view(names.indexOf(nextStage), nextGrid ? 1 : 0)) return false;
        stage = nextStage;
        grid = nextGrid;
        return true;
      },
      // After the frame of ticks is drawn: its view's line, none for the whole frame.
      show: function (ticks) {
        // The whole frame's page does what it always did, no more.
        if (stage === 'final' && !grid && line.style.display !== 'block') {
          if (root.dataset.view === undefined) root.dataset.view = 'final';
          return;
        }
        root.dataset.view = drawnView();
        const text = module.UTF8ToString(module._web_view_caption(ticks));
        if (line.textContent !== text) line.textContent = text;
        line.style.display = text === '' ? 'none' : 'block';
      },
    };
  }

  window.DemoViews = { create: create };
})();

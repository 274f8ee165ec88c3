-- The demo's own movements: scale 1.
SELECT quorm_demo.generate(1);

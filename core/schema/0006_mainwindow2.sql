-- The company's document-print defaults the main window reads when the terminal's settings name no
-- template: the report of each kind of sale document and whether A4 documents print directly.

ALTER TABLE CONFIG ADD DAV_ORCAMENTO VARCHAR(30);
ALTER TABLE CONFIG ADD DAV_PEDIDO VARCHAR(30);
ALTER TABLE CONFIG ADD DAV_COMPRA VARCHAR(30);
ALTER TABLE CONFIG ADD NFE_CONTROLE VARCHAR(30);
ALTER TABLE CONFIG ADD DAV_ORDEMSERVICO VARCHAR(30);
ALTER TABLE CONFIG ADD IMPRIME_DIRETO INTEGER DEFAULT 0;

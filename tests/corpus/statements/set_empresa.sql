-- source: data module, after connecting by itself and SetEmpresa
-- param: empresa float 1
BEGIN QUORM.PKG_QUORM.SET_EMPRESA(:empresa); END;

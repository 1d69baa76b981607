LD A,1
END of program
LD A,x
